/*
 * Builds the demonstration's datasets in the constructor: each table or query is pointed at the
 * shared alias and each data source at its dataset, then three tables are opened. The destructor
 * closes those three in reverse order.
 */
#include "MainDataMod.h"

namespace pagepress {

// Only the first module constructed claims this pointer, and only that module clears it on
// destruction, so a second module never takes it over.
TdmMain* dmMain = nullptr;

namespace {

constexpr const char* DemoAlias = "DBDEMOS";

void SetUpTable(TTable& Table, const char* Name, const char* TableName, const char* IndexFieldNames = "") {
  Table.SetName(Name);
  Table.SetDatabaseName(DemoAlias);
  Table.SetTableName(TableName);
  Table.SetIndexFieldNames(IndexFieldNames);
}

void SetUpQuery(TQuery& Query, const char* Name, const char* Sql) {
  Query.SetName(Name);
  Query.SetDatabaseName(DemoAlias);
  Query.SQL()->SetText(Sql);
}

void SetUpSource(TDataSource& Source, const char* Name, TDataSet& DataSet) {
  Source.SetName(Name);
  Source.SetDataSet(&DataSet);
}

}  // namespace

TdmMain::TdmMain(TComponent* AOwner) : TComponent(AOwner) {
  SetName("dmMain");
  SetUpTable(tblMaster, "tblMaster", "master.dbf");
  SetUpQuery(qryCustomer, "qryCustomer", "select * from customer");
  SetUpQuery(qryOrders, "qryOrders", "select * from orders where custno=:P0");
  // The query's single parameter, P0, is typed as a float before the query is ever opened.
  qryOrders.Params()->Items(0)->SetDataType(ftFloat);
  SetUpTable(tblParts, "tblParts", "PARTS.DB", "PartNo");
  SetUpTable(tblBiolife, "tblBiolife", "BIOLIFE.DB");
  SetUpTable(tblCustomer, "tblCustomer", "CUSTOMER.DB", "CustNo");
  SetUpSource(srcMaster, "srcMaster", tblMaster);
  SetUpSource(srcCustomer, "srcCustomer", qryCustomer);
  SetUpSource(srcOrders, "srcOrders", qryOrders);
  SetUpSource(srcParts, "srcParts", tblParts);
  tblMaster.Open();
  tblBiolife.Open();
  tblCustomer.Open();
  if (dmMain == nullptr) dmMain = this;
}

TdmMain::~TdmMain() {
  if (dmMain == this) dmMain = nullptr;
  tblCustomer.Close();
  tblBiolife.Close();
  tblMaster.Close();
}

}  // namespace pagepress
