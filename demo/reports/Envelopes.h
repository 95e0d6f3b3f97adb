#pragma once
// "Envelopes": one envelope per customer, each on a page of its own: the sender's address at
// the top left and the customer's address in larger type towards the middle.
namespace pagepress {

class TBaseReport;
class TDataSet;
class TDetailShell;
class TdmMain;

// DetailShell2: the shell's sections and events over Data.tblCustomer. The caller points its
// Engine at the report system (or engine) that runs it.
void ConfigureDetailShell2(TDetailShell& DetailShell2, TdmMain& Data);
// The customer's envelope (the row event's work).
void PrintEnvelope(TBaseReport& Report, TDataSet& Customers);

}  // namespace pagepress
