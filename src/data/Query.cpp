/*
 * Joins the SQL lines into one statement and keeps the parameter list in step with that text. It
 * binds each parameter's value before the statement runs, both when the query opens and in
 * ExecSQL. A parameter with no value stops the statement with an EDatabaseError.
 */
#include "data/Query.h"

#include "data/DBErrors.h"
#include "data/SqlParams.h"
#include "platform/StringUtils.h"

namespace pagepress {

namespace {

// The SQL text as one statement: lines joined by line feeds, without a trailing one.
std::string StatementText(const TStrings& Lines) {
  std::string text;
  // Lines "select *" and "from t" give "select *\nfrom t".
  for (int i = 0; i < Lines.Count(); ++i) text += (i ? "\n" : "") + Lines[i];
  return text;
}

}  // namespace

TQuery::TQuery(TComponent* AOwner) : TDBDataSet(AOwner) {}

TQuery::~TQuery() {
  Close();
}

std::string TQuery::Description() const {
  if (!Name().empty()) return "query '" + Name() + "'";
  std::string text = Trim(StatementText(FSQL));
  // Keeps 57 characters and adds "...", so the quoted text is at most 60 characters.
  if (text.size() > 60) text = text.substr(0, 57) + "...";
  return "query \"" + text + "\"";
}

TParams* TQuery::Params() {
  const std::string text = StatementText(FSQL);
  // Reparses only when the text changed, so values set between calls survive.
  if (text != FParsedText) {
    FParams.Rebuild(ParseSqlParams(text).Occurrences);
    FParsedText = text;
  }
  return &FParams;
}

TSqlStatement TQuery::BoundStatement() {
  const std::string text = StatementText(FSQL);
  if (Trim(text).empty()) DatabaseError("No SQL statement given for " + Description());
  const TSqlParamText parsed = ParseSqlParams(text);
  TParams* params = Params();
  TSqlStatement statement;
  statement.Sql = parsed.Sql;
  // Makes one Bind for each entry of Occurrences, in order, with each entry looked up by name.
  for (const std::string& name : parsed.Occurrences) {
    TParam* param = params->ParamByName(name);
    if (!param->Bound()) DatabaseError("No value for parameter '" + name + "' of " + Description());
    statement.Bind(param->Value(), param->DataType());
  }
  return statement;
}

TSqlStatement TQuery::SelectStatement() {
  return BoundStatement();
}

void TQuery::ExecSQL() {
  FRowsAffected = ExecuteStatement(BoundStatement());
}

}  // namespace pagepress
