#pragma once
// TQuery: the rows an SQL statement gives, with named parameters (":P0") that take their
// values from Params before the query opens.
//
//   qryOrders.SQL()->SetText("select * from orders where custno=:P0");
//   qryOrders.Params()->Items(0)->SetAsFloat(1221);
//   qryOrders.Open();
#include <string>

#include "data/DBDataSet.h"
#include "data/Params.h"
#include "platform/StringList.h"

namespace pagepress {

class TQuery : public TDBDataSet {
public:
  explicit TQuery(TComponent* AOwner = nullptr);
  ~TQuery() override;
  std::string ClassName() const override { return "TQuery"; }

  // The statement (UTF-8). Changing it while the query is open is allowed; the change
  // counts from the next Open.
  TStrings* SQL() { return &FSQL; }
  // The parameters of the current SQL text, in the order they first appear.
  TParams* Params();
  TParam* ParamByName(const std::string& Name) { return Params()->ParamByName(Name); }
  int ParamCount() { return Params()->Count(); }

  // Runs a statement that gives no rows (INSERT, UPDATE, CREATE ...).
  void ExecSQL();
  // Rows changed by the last ExecSQL.
  int RowsAffected() const { return FRowsAffected; }

  std::string Description() const override;

protected:
  TSqlStatement SelectStatement() override;

private:
  // The statement with its parameters bound; raises EDatabaseError naming a parameter
  // without a value.
  TSqlStatement BoundStatement();

  TStringList FSQL;
  TParams FParams;
  std::string FParsedText;
  int FRowsAffected = 0;
};

}  // namespace pagepress
