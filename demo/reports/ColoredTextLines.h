#pragma once
// "Colored Text Lines": four lines, each printed by a procedure of its own outside the print
// event, in four fonts and colours.
namespace pagepress {

class TBaseReport;

void OutputProc1(TBaseReport& Report);
void OutputProc2(TBaseReport& Report);
void OutputProc3(TBaseReport& Report);
void OutputProc4(TBaseReport& Report);
// Home, then the four procedures in order.
void PrintColoredTextLines(TBaseReport& Report);

}  // namespace pagepress
