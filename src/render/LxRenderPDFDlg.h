#pragma once
// TLxRenderPDFDlg: the setup dialog of the PDF render, "PDF Render Setup" (widgets library).
// The document dialog with the tab "Compression": "Compress Document", the compression level
// and the font encoding. Images are exported as JPEG only.
#include "render/LxRenderDocumentDlg.h"
#include "writers/LxRender_PDF.h"

namespace pagepress {

class TLxRenderPDFDlg : public TLxRenderDocumentDlg {
public:
  explicit TLxRenderPDFDlg(QWidget* Parent = nullptr);
  ~TLxRenderPDFDlg() override;

  TLxRenderPDF* Render() const { return static_cast<TLxRenderPDF*>(TLxRenderDocumentDlg::Render()); }
  void SetRender(TLxRenderPDF* Value) { TLxRenderDocumentDlg::SetRender(Value); }

  // ===== Controls =====
  QWidget* CompressionTab() const { return FCompressionTab; }
  QCheckBox* CompressDocumentBox() const { return FCompressDocument; }
  QGroupBox* CompressionLevelGroup() const { return FCompressionLevelGroup; }
  QComboBox* CompressionLevelList() const { return FCompressionLevel; }
  QComboBox* FontEncodingList() const { return FFontEncoding; }

protected:
  void LoadControls() override;
  void StoreControls() override;

private:
  QWidget* FCompressionTab = nullptr;
  QCheckBox* FCompressDocument = nullptr;
  QGroupBox* FCompressionLevelGroup = nullptr;
  QComboBox* FCompressionLevel = nullptr;
  QComboBox* FFontEncoding = nullptr;
};

}  // namespace pagepress
