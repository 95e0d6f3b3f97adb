#pragma once
// TDataSource: links data-aware components to a dataset.
#include <string>

#include "data/DataSet.h"
#include "platform/Component.h"

namespace pagepress {

class TDataSource : public TComponent {
public:
  explicit TDataSource(TComponent* AOwner = nullptr);
  ~TDataSource() override;
  std::string ClassName() const override { return "TDataSource"; }

  // Cleared when the dataset is destroyed.
  TDataSet* DataSet() const { return FDataSet; }
  void SetDataSet(TDataSet* Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value) { FEnabled = Value; }
  // The dataset's state; dsInactive without a dataset or when disabled.
  TDataSetState State() const;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  TDataSet* FDataSet = nullptr;
  bool FEnabled = true;
};

}  // namespace pagepress
