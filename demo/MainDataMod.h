#pragma once
// TdmMain: the datasets the demonstration reports read, all on the demonstration database
// (alias "DBDEMOS"). The three tables the catalogue walks from its handlers are open for as
// long as the module lives; the invoice opens and closes tblParts itself and the master-detail
// report opens its queries when it runs.
#include "data/DataSource.h"
#include "data/Query.h"
#include "data/Table.h"
#include "platform/Component.h"

namespace pagepress {

class TdmMain : public TComponent {
public:
  explicit TdmMain(TComponent* AOwner = nullptr);
  ~TdmMain() override;
  std::string ClassName() const override { return "TdmMain"; }

  TTable tblMaster;
  TQuery qryCustomer;
  TQuery qryOrders;
  TTable tblParts;
  TTable tblBiolife;
  TTable tblCustomer;
  TDataSource srcMaster;
  TDataSource srcCustomer;
  TDataSource srcOrders;
  TDataSource srcParts;
};

// The demonstration's data module: the one the program created, or nullptr.
extern TdmMain* dmMain;

}  // namespace pagepress
