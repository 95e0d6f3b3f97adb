-- The tables of the demonstration database (alias DBDEMOS). The types are written so that
-- SQLite and PostgreSQL read the same scripts: names that hold blanks are quoted, all
-- others are not (PostgreSQL then keeps them in lower case).

CREATE TABLE master (
  SYMBOL VARCHAR(7) NOT NULL PRIMARY KEY,
  CO_NAME VARCHAR(20),
  EXCHANGE VARCHAR(8),
  CUR_PRICE DOUBLE PRECISION,
  YRL_HIGH DOUBLE PRECISION,
  YRL_LOW DOUBLE PRECISION,
  P_E_RATIO DOUBLE PRECISION,
  BETA DOUBLE PRECISION,
  PROJ_GRTH DOUBLE PRECISION,
  INDUSTRY SMALLINT,
  PRICE_CHG SMALLINT,
  SAFETY SMALLINT,
  RATING VARCHAR(4),
  RANK DOUBLE PRECISION,
  OUTLOOK SMALLINT,
  RCMNDATION VARCHAR(5),
  RISK VARCHAR(4)
);
CREATE INDEX GROWTHASC ON master (PROJ_GRTH);
CREATE INDEX GROWTHDESC ON master (PROJ_GRTH DESC);

CREATE TABLE customer (
  CustNo DOUBLE PRECISION NOT NULL PRIMARY KEY,
  Company VARCHAR(30),
  Addr1 VARCHAR(30),
  Addr2 VARCHAR(30),
  City VARCHAR(15),
  State VARCHAR(20),
  Zip VARCHAR(10),
  Country VARCHAR(20),
  Phone VARCHAR(15),
  FAX VARCHAR(15),
  TaxRate DOUBLE PRECISION,
  Contact VARCHAR(20),
  LastInvoiceDate TIMESTAMP
);
CREATE INDEX customer_company ON customer (Company);

CREATE TABLE orders (
  OrderNo INTEGER NOT NULL PRIMARY KEY,
  CustNo DOUBLE PRECISION NOT NULL,
  SaleDate TIMESTAMP,
  ShipDate TIMESTAMP,
  EmpNo INTEGER,
  ShipToContact VARCHAR(20),
  ShipVIA VARCHAR(7),
  Terms VARCHAR(6),
  PaymentMethod VARCHAR(7),
  ItemsTotal DOUBLE PRECISION,
  TaxRate DOUBLE PRECISION,
  Freight DOUBLE PRECISION,
  AmountPaid DOUBLE PRECISION
);
CREATE INDEX orders_custno ON orders (CustNo);

CREATE TABLE parts (
  PartNo DOUBLE PRECISION NOT NULL PRIMARY KEY,
  VendorNo DOUBLE PRECISION,
  Description VARCHAR(30),
  OnHand DOUBLE PRECISION,
  OnOrder DOUBLE PRECISION,
  Cost DOUBLE PRECISION,
  ListPrice DOUBLE PRECISION
);

CREATE TABLE biolife (
  "Species No" DOUBLE PRECISION NOT NULL PRIMARY KEY,
  Category VARCHAR(15),
  Common_Name VARCHAR(30),
  "Species Name" VARCHAR(40),
  "Length (cm)" DOUBLE PRECISION,
  Length_In DOUBLE PRECISION,
  Notes TEXT,
  Graphic BYTEA
);

-- The field catalogue: types the SQL types cannot say (pictures, amounts of money) and
-- how fields are shown (DisplayWidth in characters, DisplayFormat as a number or date
-- pattern). The data layer reads it when it opens the database.
CREATE TABLE pagepress_fields (
  table_name VARCHAR(64) NOT NULL,
  field_name VARCHAR(64) NOT NULL,
  field_type VARCHAR(16),
  display_width INTEGER,
  display_format VARCHAR(40),
  PRIMARY KEY (table_name, field_name)
);
