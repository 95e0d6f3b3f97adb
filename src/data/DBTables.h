#pragma once
// The data-access vocabulary: sessions and aliases, databases, tables, queries, fields and
// data sources.
#include "data/AliasFile.h"
#include "data/DBErrors.h"
#include "data/DataSet.h"
#include "data/DataSource.h"
#include "data/Database.h"
#include "data/DemoDatabase.h"
#include "data/Field.h"
#include "data/FieldType.h"
#include "data/FieldValue.h"
#include "data/Params.h"
#include "data/Query.h"
#include "data/Session.h"
#include "data/Table.h"
