#pragma once
// The report system's three option records: the settings it copies into every engine it
// creates for a run (TSystemPrinter), into the preview engine (TSystemPreview), and into the
// file engine and the engines that read its stream (TSystemFiler).
#include <memory>
#include <string>

#include "engine/VXDefine.h"
#include "platform/Forms.h"
#include "platform/Object.h"

namespace pagepress {

class TBaseReport;
class TFilePreview;
class TPen;
class TStream;
class TStrings;
class TStringList;

class TSystemPrinter : public TPersistent {
public:
  TSystemPrinter();
  ~TSystemPrinter() override;
  std::string ClassName() const override { return "TSystemPrinter"; }

  int Copies() const { return FCopies; }
  void SetCopies(int Value) { FCopies = Value; }
  int FirstPage() const { return FFirstPage; }
  void SetFirstPage(int Value) { FFirstPage = Value; }
  int LastPage() const { return FLastPage; }
  void SetLastPage(int Value) { FLastPage = Value; }
  TLineHeightMethod LineHeightMethod() const { return FLineHeightMethod; }
  void SetLineHeightMethod(TLineHeightMethod Value) { FLineHeightMethod = Value; }
  int LinesPerInch() const { return FLinesPerInch; }
  void SetLinesPerInch(int Value) { FLinesPerInch = Value; }
  double MarginBottom() const { return FMarginBottom; }
  double MarginLeft() const { return FMarginLeft; }
  double MarginRight() const { return FMarginRight; }
  double MarginTop() const { return FMarginTop; }
  void SetMarginBottom(double Value) { FMarginBottom = Value; }
  void SetMarginLeft(double Value) { FMarginLeft = Value; }
  void SetMarginRight(double Value) { FMarginRight = Value; }
  void SetMarginTop(double Value) { FMarginTop = Value; }
  TOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TOrientation Value) { FOrientation = Value; }
  double ScaleX() const { return FScaleX; }
  double ScaleY() const { return FScaleY; }
  void SetScaleX(double Value) { FScaleX = Value; }
  void SetScaleY(double Value) { FScaleY = Value; }
  const std::string& StatusFormat() const { return FStatusFormat; }
  void SetStatusFormat(const std::string& Value) { FStatusFormat = Value; }
  TStrings* StatusText() const;
  // Copies the lines.
  void SetStatusText(TStrings* Value);
  int TabShade() const { return FTabShade; }
  // Clamped to 0..100.
  void SetTabShade(int Value);
  TBKMode TextBKMode() const { return FTextBKMode; }
  void SetTextBKMode(TBKMode Value) { FTextBKMode = Value; }
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& Value) { FTitle = Value; }
  TPrintUnits Units() const { return FUnits; }
  // Also sets UnitsFactor for the named units.
  void SetUnits(TPrintUnits Value);
  double UnitsFactor() const { return FUnitsFactor; }
  // 0 or less is ignored; a factor of a named unit selects that unit, any other unUser.
  void SetUnitsFactor(double Value);
  bool Collate() const { return FCollate; }
  void SetCollate(bool Value) { FCollate = Value; }
  uint8_t Duplex() const { return FDuplex; }
  void SetDuplex(uint8_t Value) { FDuplex = Value; }

  // Copies the settings into Engine (collation and duplex only where a printer is installed).
  void ApplyTo(TBaseReport* Engine) const;

private:
  int FCopies = 1;
  int FFirstPage = 1;
  int FLastPage = 9999;
  TLineHeightMethod FLineHeightMethod = lhmFont;
  int FLinesPerInch = 6;
  double FMarginBottom = 0;
  double FMarginLeft = 0;
  double FMarginRight = 0;
  double FMarginTop = 0;
  TOrientation FOrientation = poPortrait;
  double FScaleX = 100;
  double FScaleY = 100;
  std::string FStatusFormat;
  std::unique_ptr<TStringList> FStatusText;
  int FTabShade = 0;
  TBKMode FTextBKMode = bkTransparent;
  std::string FTitle;
  TPrintUnits FUnits = unInch;
  double FUnitsFactor = 1;
  bool FCollate = false;
  uint8_t FDuplex = 0;
};

class TSystemPreview : public TPersistent {
public:
  TSystemPreview();
  ~TSystemPreview() override;
  std::string ClassName() const override { return "TSystemPreview"; }

  // The window's size and state (the preview window reads them).
  int FormWidth() const { return FFormWidth; }
  void SetFormWidth(int Value) { FFormWidth = Value; }
  int FormHeight() const { return FFormHeight; }
  void SetFormHeight(int Value) { FFormHeight = Value; }
  TWindowState FormState() const { return FFormState; }
  void SetFormState(TWindowState Value) { FFormState = Value; }
  double GridHoriz() const { return FGridHoriz; }
  void SetGridHoriz(double Value) { FGridHoriz = Value; }
  double GridVert() const { return FGridVert; }
  void SetGridVert(double Value) { FGridVert = Value; }
  TPen* GridPen() const { return FGridPen.get(); }
  // Copies Value.
  void SetGridPen(TPen* Value);
  TMarginMethod MarginMethod() const { return FMarginMethod; }
  void SetMarginMethod(TMarginMethod Value) { FMarginMethod = Value; }
  double MarginPercent() const { return FMarginPercent; }
  void SetMarginPercent(double Value) { FMarginPercent = Value; }
  bool Monochrome() const { return FMonochrome; }
  // Refused (with a message) while a shadow is set.
  void SetMonochrome(bool Value);
  // Kept for stored forms; the preview engine has no such settings.
  int PagesWide() const { return FPagesWide; }
  void SetPagesWide(int Value) { FPagesWide = Value; }
  int PagesHigh() const { return FPagesHigh; }
  void SetPagesHigh(int Value) { FPagesHigh = Value; }
  int PageInc() const { return FPageInc; }
  void SetPageInc(int Value) { FPageInc = Value; }
  TRulerType RulerType() const { return FRulerType; }
  void SetRulerType(TRulerType Value) { FRulerType = Value; }
  int ShadowDepth() const { return FShadowDepth; }
  // Refused (with a message) while monochrome.
  void SetShadowDepth(int Value);
  double ZoomFactor() const { return FZoomFactor; }
  // Kept within 10..200.
  void SetZoomFactor(double Value);
  int ZoomInc() const { return FZoomInc; }
  void SetZoomInc(int Value) { FZoomInc = Value; }

  void ApplyTo(TFilePreview* Preview) const;

private:
  int FFormWidth = 615;
  int FFormHeight = 450;
  TWindowState FFormState = wsNormal;
  double FGridHoriz = 0;
  double FGridVert = 0;
  std::unique_ptr<TPen> FGridPen;
  TMarginMethod FMarginMethod = mmFixed;
  double FMarginPercent = 0;
  bool FMonochrome = false;
  int FPagesWide = 1;
  int FPagesHigh = 1;
  int FPageInc = 1;
  TRulerType FRulerType = rtNone;
  int FShadowDepth = 0;
  double FZoomFactor = 100;
  int FZoomInc = 10;
};

class TSystemFiler : public TPersistent {
public:
  TSystemFiler();
  ~TSystemFiler() override;
  std::string ClassName() const override { return "TSystemFiler"; }

  TAccuracyMethod AccuracyMethod() const { return FAccuracyMethod; }
  void SetAccuracyMethod(TAccuracyMethod Value) { FAccuracyMethod = Value; }
  const std::string& FileName() const { return FFileName; }
  void SetFileName(const std::string& Value) { FFileName = Value; }
  const std::string& StatusFormat() const { return FStatusFormat; }
  void SetStatusFormat(const std::string& Value) { FStatusFormat = Value; }
  TStrings* StatusText() const;
  void SetStatusText(TStrings* Value);
  TStreamMode StreamMode() const { return FStreamMode; }
  void SetStreamMode(TStreamMode Value) { FStreamMode = Value; }
  // A stream the caller owns (or, during a run in smMemory mode, the system's own).
  TStream* Stream() const { return FStream; }
  void SetStream(TStream* Value) { FStream = Value; }
  bool IgnoreFormatCodes() const { return FIgnoreFormatCodes; }
  void SetIgnoreFormatCodes(bool Value) { FIgnoreFormatCodes = Value; }
  // The stream mode the engines get: smUser for smMemory (the system supplies the memory
  // stream), otherwise the mode itself.
  TStreamMode EngineStreamMode() const { return FStreamMode == smMemory ? smUser : FStreamMode; }

  // The file engine gets the stream and its settings, a replay engine the stream, any other
  // engine only IgnoreFormatCodes.
  void ApplyTo(TBaseReport* Engine) const;

private:
  TAccuracyMethod FAccuracyMethod = amPositioning;
  std::string FFileName;
  std::string FStatusFormat;
  std::unique_ptr<TStringList> FStatusText;
  TStreamMode FStreamMode = smMemory;
  TStream* FStream = nullptr;
  bool FIgnoreFormatCodes = false;
};

}  // namespace pagepress
