-- How the fields of the demonstration tables are shown. A field that is not listed shows
-- its type's default (strings their declared length). Fields of the same name in several
-- tables are described alike, so that a query on a server that does not say which table
-- a column comes from still finds them.
INSERT INTO pagepress_fields VALUES ('master', 'SYMBOL', NULL, 7, NULL);
INSERT INTO pagepress_fields VALUES ('master', 'CUR_PRICE', NULL, 8, '0.00');
INSERT INTO pagepress_fields VALUES ('master', 'YRL_HIGH', NULL, 8, '0.00');
INSERT INTO pagepress_fields VALUES ('master', 'YRL_LOW', NULL, 8, '0.00');
INSERT INTO pagepress_fields VALUES ('master', 'P_E_RATIO', NULL, 6, '0.0');
INSERT INTO pagepress_fields VALUES ('master', 'BETA', NULL, 5, '0.00');
INSERT INTO pagepress_fields VALUES ('master', 'PROJ_GRTH', NULL, 6, '0.0');
INSERT INTO pagepress_fields VALUES ('master', 'INDUSTRY', NULL, 4, NULL);
INSERT INTO pagepress_fields VALUES ('master', 'PRICE_CHG', NULL, 4, NULL);
INSERT INTO pagepress_fields VALUES ('master', 'SAFETY', NULL, 4, NULL);
INSERT INTO pagepress_fields VALUES ('master', 'RANK', NULL, 5, '0.0');
INSERT INTO pagepress_fields VALUES ('master', 'OUTLOOK', NULL, 4, NULL);

INSERT INTO pagepress_fields VALUES ('customer', 'CustNo', NULL, 6, '0');
INSERT INTO pagepress_fields VALUES ('customer', 'TaxRate', NULL, 6, '0.00');
INSERT INTO pagepress_fields VALUES ('customer', 'LastInvoiceDate', NULL, 10, 'mm/dd/yyyy');

INSERT INTO pagepress_fields VALUES ('orders', 'OrderNo', NULL, 6, NULL);
INSERT INTO pagepress_fields VALUES ('orders', 'CustNo', NULL, 6, '0');
INSERT INTO pagepress_fields VALUES ('orders', 'SaleDate', NULL, 10, 'mm/dd/yyyy');
INSERT INTO pagepress_fields VALUES ('orders', 'ShipDate', NULL, 10, 'mm/dd/yyyy');
INSERT INTO pagepress_fields VALUES ('orders', 'EmpNo', NULL, 4, NULL);
INSERT INTO pagepress_fields VALUES ('orders', 'ItemsTotal', 'Currency', 10, '#,##0.00');
INSERT INTO pagepress_fields VALUES ('orders', 'TaxRate', NULL, 6, '0.00');
INSERT INTO pagepress_fields VALUES ('orders', 'Freight', 'Currency', 8, '#,##0.00');
INSERT INTO pagepress_fields VALUES ('orders', 'AmountPaid', 'Currency', 10, '#,##0.00');

INSERT INTO pagepress_fields VALUES ('parts', 'PartNo', NULL, 6, '0');
INSERT INTO pagepress_fields VALUES ('parts', 'VendorNo', NULL, 6, '0');
INSERT INTO pagepress_fields VALUES ('parts', 'OnHand', NULL, 6, '0');
INSERT INTO pagepress_fields VALUES ('parts', 'OnOrder', NULL, 6, '0');
INSERT INTO pagepress_fields VALUES ('parts', 'Cost', 'Currency', 9, '#,##0.00');
INSERT INTO pagepress_fields VALUES ('parts', 'ListPrice', 'Currency', 9, '#,##0.00');

INSERT INTO pagepress_fields VALUES ('biolife', 'Species No', NULL, 6, '0');
INSERT INTO pagepress_fields VALUES ('biolife', 'Length (cm)', NULL, 6, '0');
INSERT INTO pagepress_fields VALUES ('biolife', 'Length_In', NULL, 6, '0.00');
INSERT INTO pagepress_fields VALUES ('biolife', 'Notes', 'Memo', 50, NULL);
INSERT INTO pagepress_fields VALUES ('biolife', 'Graphic', 'Graphic', 10, NULL);
