#pragma once
// "Invoice": a one-page job invoice drawn as a fixed form: heading, address and order boxes,
// check boxes, a material table fed from the parts table, a ruled description area with its
// text from a memo buffer, other charges, labour and the totals in black cells.
namespace pagepress {

class TBaseReport;
class TTable;

// Parts is opened at its first record for the material rows and closed afterwards.
void PrintInvoice(TBaseReport& Report, TTable& Parts);

}  // namespace pagepress
