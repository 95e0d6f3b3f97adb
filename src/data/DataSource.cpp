/*
 * Links the source to one dataset through free notifications, so Notification clears the pointer
 * when that dataset is removed. State reports dsInactive when there is no dataset or the source is
 * disabled.
 */
#include "data/DataSource.h"

namespace pagepress {

TDataSource::TDataSource(TComponent* AOwner) : TComponent(AOwner) {}

TDataSource::~TDataSource() {
  SetDataSet(nullptr);
}

void TDataSource::SetDataSet(TDataSet* Value) {
  // Setting the same dataset again returns early, so it is not registered twice.
  if (Value == FDataSet) return;
  if (FDataSet) FDataSet->RemoveFreeNotification(this);
  FDataSet = Value;
  if (FDataSet) FDataSet->FreeNotification(this);
}

TDataSetState TDataSource::State() const {
  return FDataSet && FEnabled ? FDataSet->State() : dsInactive;
}

void TDataSource::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FDataSet) FDataSet = nullptr;
}

}  // namespace pagepress
