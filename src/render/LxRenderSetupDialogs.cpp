/*
 * Registers one setup-dialog factory per render class name with the render library's hook. Each
 * factory builds the matching dialog, hands it the render and returns the dialog's modal result.
 * Nothing is registered unless a widget application exists.
 */
#include "render/LxRenderSetupDialogs.h"

#include <QApplication>

#include "render/LxRenderBMPDlg.h"
#include "render/LxRenderExcelDlg.h"
#include "render/LxRenderGIFDlg.h"
#include "render/LxRenderHTMLDlg.h"
#include "render/LxRenderJPEGDlg.h"
#include "render/LxRenderMetafileDlg.h"
#include "render/LxRenderPDFDlg.h"
#include "render/LxRenderRTFDlg.h"
#include "render/LxRenderTextDlg.h"

namespace pagepress {

namespace {

bool HaveWidgets() {
  return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

// Shows TDialog for renders of the class named RenderClass: the dialog is made without an
// owner, given the render, shown modally and freed.
template <typename TDialog, typename TRenderClass>
void InstallDialog(const char* RenderClass) {
  // RenderClass is the key the hook is registered under, and the render's type is checked again by
  // dynamic_cast. A name mapped to an unrelated class therefore falls through to mrOk.
  SetRenderSetupDialogHook(RenderClass, [](TLxRender* Render) -> TModalResult {
    auto* render = dynamic_cast<TRenderClass*>(Render);
    // Returning mrOk lets generation go ahead without a dialog, both for a render of another type
    // and for a widget application that has gone away.
    if (render == nullptr || !HaveWidgets()) return mrOk;
    TDialog dialog;
    dialog.SetRender(render);
    return dialog.Execute();
  });
}

}  // namespace

bool InstallRenderSetupDialogs() {
  // Without widgets no hook is touched, so renders keep whatever setup behaviour they had before.
  if (!HaveWidgets()) return false;
  InstallDialog<TLxRenderPDFDlg, TLxRenderPDF>("TLxRenderPDF");
  InstallDialog<TLxRenderHTMLDlg, TLxRenderHTML>("TLxRenderHTML");
  InstallDialog<TLxRenderRTFDlg, TLxRenderRTF>("TLxRenderRTF");
  InstallDialog<TLxRenderTextDlg, TLxRenderText>("TLxRenderText");
  InstallDialog<TLxRenderExcelDlg, TLxRenderExcel>("TLxRenderExcel");
  InstallDialog<TLxRenderBMPDlg, TLxRenderBMP>("TLxRenderBMP");
  InstallDialog<TLxRenderJPEGDlg, TLxRenderJPEG>("TLxRenderJPEG");
  InstallDialog<TLxRenderGIFDlg, TLxRenderGIF>("TLxRenderGIF");
  // The two metafile renders share one dialog.
  InstallDialog<TLxRenderMetafileDlg, TLxRenderMetafile>("TLxRenderEMF");
  InstallDialog<TLxRenderMetafileDlg, TLxRenderMetafile>("TLxRenderWMF");
  return true;
}

}  // namespace pagepress
