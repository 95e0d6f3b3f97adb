/*
 * Derives the RTF setup dialog from the document dialog by retitling it, hiding the background
 * colour and removing GIF export and tiled display.
 */
#include "render/LxRenderRTFDlg.h"

#include <QComboBox>

#include "render/LxRenderDialogUtils.h"

namespace pagepress {

TLxRenderRTFDlg::TLxRenderRTFDlg(QWidget* Parent) : TLxRenderDocumentDlg(Parent) {
  setWindowTitle(DialogText("RTF Render Setup"));
  HideBackgroundColor();
  RemoveItem(ExportImageFormatList(), ifGIF);
  RemoveItem(DisplayTypeList(), dtTile);
}

TLxRenderRTFDlg::~TLxRenderRTFDlg() = default;

}  // namespace pagepress
