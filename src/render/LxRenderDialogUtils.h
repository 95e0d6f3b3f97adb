#pragma once
// Pieces the render setup dialogs share (widgets library): the system's captions as widget
// text, the key filters of the edit boxes, enabling a group of controls, and lists whose
// items stand for enumeration values.
#include <QString>
#include <string>

class QComboBox;
class QLineEdit;
class QWidget;

namespace pagepress {

// A caption or message of the system, translated, as widget text.
QString DialogText(const std::string& Text);
// What an edit box shows, as the system's (Windows-1252) text.
std::string EditText(const QLineEdit* Edit);

// Key filters: every other character is discarded, typed or pasted; editing keys pass.
// Digits only (counts and page numbers).
void AcceptDigitKeys(QLineEdit* Edit);
// Digits, "," and "-" (page ranges).
void AcceptPageRangeKeys(QLineEdit* Edit);
// Digits and "." (numbers read back by a conversion that may refuse them).
void AcceptNumberKeys(QLineEdit* Edit);
// Digits, "." and the locale's decimal separator (numbers shown and read back in the
// platform's number format).
void AcceptDecimalKeys(QLineEdit* Edit);

// An edit box for a short number: as wide as eight digits, so that the number fields of a
// dialog line up.
void FitNumberEdit(QLineEdit* Edit);

// Every control inside Container, at any depth, enabled or disabled; the container itself
// keeps its state.
void EnableControls(QWidget* Container, bool Flag);

// A list item Caption standing for Value.
void AddItem(QComboBox* List, const char* Caption, int Value);
// Selects the item standing for Value (no selection when there is none).
void SelectItem(QComboBox* List, int Value);
// The value of the selected item, or Default when none is selected.
int SelectedValue(const QComboBox* List, int Default);
// Removes the item standing for Value.
void RemoveItem(QComboBox* List, int Value);
// The line-spacing list of the text and Excel dialogs: "Actual" ... "Five Blank".
void FillLineSpacingList(QComboBox* List);

// The JPEG quality typed into Edit: true with Quality when it is a whole number from 1 to 100.
// Otherwise false; when Report is set the conversion error or the range message is shown
// first.
bool ReadJPEGQuality(const QLineEdit* Edit, int& Quality, bool Report);

// The login name of the user, as document authors are filled in: at most 256 characters.
std::string AuthorUserName();

}  // namespace pagepress
