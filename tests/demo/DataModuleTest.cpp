// The demonstration's data module: which datasets it opens, the tables it reaches under their
// old file names, and the orders query's parameter.
#include <gtest/gtest.h>

#include "MainDataMod.h"
#include "data/Field.h"

using namespace pagepress;

namespace {

TEST(DataModuleTest, OpensTheThreeWalkedTablesAndLeavesTheRestClosed) {
  TdmMain data;
  // Constructing TdmMain sets the global dmMain to it; the next test shows that destruction clears
  // it.
  EXPECT_EQ(dmMain, &data);
  EXPECT_TRUE(data.tblMaster.Active());
  EXPECT_TRUE(data.tblBiolife.Active());
  EXPECT_TRUE(data.tblCustomer.Active());
  // These stay closed until a test opens them, as the two tests below do.
  EXPECT_FALSE(data.qryCustomer.Active());
  EXPECT_FALSE(data.qryOrders.Active());
  EXPECT_FALSE(data.tblParts.Active());
  // Data sources are tied to their datasets at construction, whether or not those datasets are
  // open.
  EXPECT_EQ(data.srcOrders.DataSet(), &data.qryOrders);
  EXPECT_EQ(data.srcMaster.DataSet(), &data.tblMaster);
}

TEST(DataModuleTest, ForgetsItselfWhenDestroyed) {
  { TdmMain data; }
  EXPECT_EQ(dmMain, nullptr);
}

TEST(DataModuleTest, BiolifeHasTheFieldsTheReportReads) {
  TdmMain data;
  for (const char* name : {"Species No", "Category", "Common_Name", "Species Name", "Length (cm)",
                           "Length_In", "Notes", "Graphic"})
    EXPECT_NE(data.tblBiolife.FindField(name), nullptr) << name;
  // Reads the Graphic of the record the table stands on right after opening.
  EXPECT_FALSE(data.tblBiolife.FieldByName("Graphic")->AsBytes().empty());
}

TEST(DataModuleTest, PartsAndCustomersComeInKeyOrder) {
  TdmMain data;
  data.tblParts.Open();
  // Starting at -1 lets a first key of 0 or more pass.
  double previous = -1;
  for (; !data.tblParts.Eof(); data.tblParts.Next()) {
    const double part = data.tblParts.FieldByName("PartNo")->AsFloat();
    EXPECT_GT(part, previous);
    previous = part;
  }
  previous = -1;
  for (data.tblCustomer.First(); !data.tblCustomer.Eof(); data.tblCustomer.Next()) {
    const double customer = data.tblCustomer.FieldByName("CustNo")->AsFloat();
    EXPECT_GT(customer, previous);
    previous = customer;
  }
}

TEST(DataModuleTest, OrdersQueryTakesTheCustomerNumber) {
  TdmMain data;
  data.qryCustomer.Open();
  int customersWithOrders = 0;
  for (; !data.qryCustomer.Eof(); data.qryCustomer.Next()) {
    const double customer = data.qryCustomer.FieldByName("CustNo")->AsFloat();
    data.qryOrders.Close();
    // Items(0) is set while the query is closed, and the new Open then uses the new customer
    // number.
    data.qryOrders.Params()->Items(0)->SetAsFloat(customer);
    data.qryOrders.Open();
    customersWithOrders += data.qryOrders.Eof() ? 0 : 1;
    for (; !data.qryOrders.Eof(); data.qryOrders.Next())
      EXPECT_EQ(data.qryOrders.FieldByName("CustNo")->AsFloat(), customer);
  }
  // More than one customer must have orders.
  EXPECT_GT(customersWithOrders, 1);
}

}  // namespace
