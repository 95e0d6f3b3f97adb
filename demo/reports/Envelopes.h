#pragma once
// "Envelopes": one envelope per customer, each on a page of its own: the sender's address at
// the top left and the customer's address in larger type towards the middle.
namespace pagepress {

class TBaseReport;
class TDataSet;
class TDetailShell;

// Sets up the shell's sections and events over Customers.
void SetUpEnvelopes(TDetailShell& DetailShell2, TDataSet& Customers);
// The customer's envelope (the row event's work).
void PrintEnvelope(TBaseReport& Report, TDataSet& Customers);

}  // namespace pagepress
