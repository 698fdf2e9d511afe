/*
 * Holds the SQL that builds a set of books and the SQL that brings older ones up to date, and
 * hands each script out as text; nothing here touches a database. New books take one script made
 * of the catalogue, the other tables, the stock moves and then whatever is derived from them.
 * Older books first get the step their stored tables call for, then the derived part, which is the
 * same text new books end with. That order is needed because the derived views, indexes and totals
 * read tables and columns the earlier steps make. The connection must already know the decimal
 * functions, since filling the totals calls them.
 */
#include "host/books/schema.h"

#include <string>

namespace books {
namespace {

// The catalogue. A goods item that a document adds without a purchase price is priced 0, as the
// goods form prices an empty one: the sale's cost then reads 0 rather than no cost at all.
constexpr std::string_view catalogue = R"sql(
CREATE TABLE commod (
    id INTEGER PRIMARY KEY,
    spmc TEXT, spbh TEXT, sptm TEXT, splb TEXT, spdw TEXT, ggxh TEXT, spys TEXT,
    spjj TEXT DEFAULT '0', hsjj TEXT, spsj1 TEXT, spsj2 TEXT, spsj3 TEXT, kcslmin TEXT, demo TEXT, idbh INTEGER,
    je_sl TEXT, je_cha TEXT, je_je TEXT, cbjflag TEXT
);
)sql";

// Decimals are TEXT, so the exact digits typed are the digits kept; date-times are TEXT
// "yyyy-mm-dd hh:mm:ss". Every table has a hidden integer row id, by which grids store their
// rows: names and line numbers repeat and change. Balances are computed in the views alone, and
// only with the decimal functions: `sum`, `+` and `<` would go through binary floating point.
constexpr std::string_view tables = R"sql(
-- Lists -------------------------------------------------------------------------------------------
CREATE TABLE commod_sptm (
    id INTEGER PRIMARY KEY,
    spmc TEXT, sptm TEXT, idbh INTEGER, spbh TEXT, spdw TEXT, spys TEXT, ggxh TEXT, splb TEXT, spjj TEXT
);
CREATE TABLE clientml (
    id INTEGER PRIMARY KEY,
    khmc TEXT, flag TEXT, address TEXT, tel TEXT, fax TEXT, linkman TEXT, bank TEXT, tax TEXT, demo TEXT
);
CREATE TABLE mdmc_ml (id INTEGER PRIMARY KEY, mdmc TEXT);
CREATE TABLE ggdw_ml (id INTEGER PRIMARY KEY, ggdw TEXT);
CREATE TABLE splb_ml (id INTEGER PRIMARY KEY, splb TEXT);
CREATE TABLE colour_list (id INTEGER PRIMARY KEY, spys TEXT);
CREATE TABLE bom_lines (
    id INTEGER PRIMARY KEY,
    spmcfl TEXT, idbh INTEGER, spmc TEXT, sl TEXT, spdw TEXT, spbh TEXT, sptm TEXT, splb TEXT, spys TEXT,
    ggxh TEXT, spjj TEXT
);

-- Operators ---------------------------------------------------------------------------------------
-- `emppass` holds a salted hash, or the empty text for an operator without a password.
CREATE TABLE emp (id INTEGER PRIMARY KEY, empid TEXT, empname TEXT, emppass TEXT DEFAULT '');
-- The 46 flags in member order, each "Y" or "N"; at most one row per operator name.
CREATE TABLE emp_right (
    id INTEGER PRIMARY KEY,
    empid TEXT, empname TEXT,
    ware_stock TEXT, ware_sales TEXT, finance_income TEXT, finance_outlay TEXT, ware_stock_reback TEXT,
    ware_sales_reback TEXT, ware_stock_struct TEXT, right07 TEXT, right08 TEXT, finance_query TEXT,
    right10 TEXT, right11 TEXT, right12 TEXT, right13 TEXT, right14 TEXT, right15 TEXT, right16 TEXT,
    right17 TEXT, right18 TEXT, right19 TEXT, right20 TEXT, doc_modify TEXT, right22 TEXT, right23 TEXT,
    right24 TEXT, right25 TEXT, right26 TEXT, right27 TEXT, right28 TEXT, hide_cost TEXT,
    ware_stock_remove TEXT, right31 TEXT, right32 TEXT, right33 TEXT, right34 TEXT, right35 TEXT,
    right36 TEXT, ware_stock_income TEXT, right38 TEXT, right39 TEXT, ware_stock_modifyvalue TEXT,
    right41 TEXT, right42 TEXT, hide_client_print TEXT, hide_hsjj TEXT, right45 TEXT
);

-- Numbering: one row for every kind of document. `counter` is the last one issued on `day`.
CREATE TABLE doc_counter (id INTEGER PRIMARY KEY, counter TEXT, day TEXT);

-- Trade documents -----------------------------------------------------------------------------------
-- `account_rec` is the total rounded to two places, `ready_money` what was paid or received.
-- Returns are stored negative: quantities, amounts, unit costs, total and amount paid.
CREATE TABLE sales_head (
    id INTEGER PRIMARY KEY,
    bh TEXT, rq TEXT, khmc TEXT, account_rec TEXT, ready_money TEXT, ywy TEXT, empname TEXT, demo TEXT,
    money_char TEXT, client_info2 TEXT
);
CREATE TABLE sales_lines (
    id INTEGER PRIMARY KEY,
    bh TEXT, idbh INTEGER, spmc TEXT, spbh TEXT, sptm TEXT, splb TEXT, ggdw TEXT, ggxh TEXT, spys TEXT,
    mdmc TEXT, spsj TEXT, xssl TEXT, xsje TEXT, xscb TEXT, spdemo TEXT
);
CREATE TABLE sales_reback_head (
    id INTEGER PRIMARY KEY,
    bh TEXT, rq TEXT, khmc TEXT, account_rec TEXT, ready_money TEXT, ywy TEXT, empname TEXT, demo TEXT,
    money_char TEXT, client_info2 TEXT
);
CREATE TABLE sales_reback_lines (
    id INTEGER PRIMARY KEY,
    bh TEXT, idbh INTEGER, spmc TEXT, spbh TEXT, sptm TEXT, splb TEXT, ggdw TEXT, ggxh TEXT, spys TEXT,
    mdmc TEXT, spsj TEXT, xssl TEXT, xsje TEXT, xscb TEXT, spdemo TEXT
);
CREATE TABLE purchase_head (
    id INTEGER PRIMARY KEY,
    bh TEXT, rq TEXT, khmc TEXT, account_rec TEXT, ready_money TEXT, ywy TEXT, empname TEXT, demo TEXT,
    money_char TEXT
);
CREATE TABLE purchase_lines (
    id INTEGER PRIMARY KEY,
    bh TEXT, idbh INTEGER, spmc TEXT, spbh TEXT, sptm TEXT, splb TEXT, ggdw TEXT, ggxh TEXT, spys TEXT,
    mdmc TEXT, spjj TEXT, jhsl TEXT, ysje TEXT, spdemo TEXT
);
CREATE TABLE stock_reback_head (
    id INTEGER PRIMARY KEY,
    bh TEXT, rq TEXT, khmc TEXT, account_rec TEXT, ready_money TEXT, ywy TEXT, empname TEXT, demo TEXT,
    money_char TEXT
);
CREATE TABLE stock_reback_lines (
    id INTEGER PRIMARY KEY,
    bh TEXT, idbh INTEGER, spmc TEXT, spbh TEXT, sptm TEXT, splb TEXT, ggdw TEXT, ggxh TEXT, spys TEXT,
    mdmc TEXT, spjj TEXT, jhsl TEXT, ysje TEXT, spdemo TEXT
);

-- Stock documents ----------------------------------------------------------------------------------
CREATE TABLE transfer_lines (
    id INTEGER PRIMARY KEY,
    bh TEXT, idbh INTEGER, spmc TEXT, spbh TEXT, sptm TEXT, splb TEXT, ggdw TEXT, ggxh TEXT, spys TEXT,
    mdmc1 TEXT, mdmc2 TEXT, spjj TEXT, dbsl TEXT, dbje TEXT, rq TEXT, types TEXT, empname TEXT
);
CREATE TABLE opening_stock_lines (
    id INTEGER PRIMARY KEY,
    bh TEXT, idbh INTEGER, spmc TEXT, spbh TEXT, sptm TEXT, splb TEXT, ggdw TEXT, ggxh TEXT, spys TEXT,
    mdmc TEXT, spjj TEXT, jhsl TEXT, ysje TEXT, rq TEXT, types TEXT, empname TEXT
);
-- `tzsl` carries the sign of `flag` ("增加库存" raises the stock, anything else lowers it).
CREATE TABLE gain_loss_head (id INTEGER PRIMARY KEY, djbh TEXT, rq TEXT, empname TEXT, demo TEXT);
CREATE TABLE gain_loss_lines (
    id INTEGER PRIMARY KEY,
    djbh TEXT, idbh INTEGER, spmc TEXT, spbh TEXT, sptm TEXT, splb TEXT, ggdw TEXT, ggxh TEXT, spys TEXT,
    mdmc TEXT, flag TEXT, spjj TEXT, tzsl TEXT, tzje TEXT, rq TEXT, types TEXT, empname TEXT
);
-- `je` is the total of the new values, the sum of the lines' `je2`.
CREATE TABLE price_adjust_head (
    id INTEGER PRIMARY KEY,
    djbh TEXT, rq TEXT, khmc TEXT, je TEXT, ywy TEXT, empname TEXT, demo TEXT
);
CREATE TABLE price_adjust_lines (
    id INTEGER PRIMARY KEY,
    bh TEXT, idbh INTEGER, spmc TEXT, spbh TEXT, sptm TEXT, splb TEXT, ggdw TEXT, ggxh TEXT, spys TEXT,
    mdmc TEXT, spjj1 TEXT, spjj2 TEXT, sl TEXT, je1 TEXT, je2 TEXT, rq TEXT, types TEXT, empname TEXT
);
-- Material issues and finished-goods receipts, told apart by `flag` ("领料出库", "成品入库").
CREATE TABLE ware_stock_struct_head (
    id INTEGER PRIMARY KEY,
    bh TEXT, flag TEXT, rq TEXT, empname TEXT, demo TEXT
);
CREATE TABLE ware_stock_struct_line (
    id INTEGER PRIMARY KEY,
    bh TEXT, idbh INTEGER, flag TEXT, rq TEXT, spmc TEXT, spbh TEXT, sptm TEXT, splb TEXT, ggdw TEXT, ggxh TEXT,
    spys TEXT, mdmc TEXT, spjj TEXT, jhsl TEXT, ysje TEXT, empname TEXT
);

-- Quotations, orders and repairs: stored, never posted ----------------------------------------------
-- An offer's `je` is the sum of its lines' amounts, exact, as the save computed it.
CREATE TABLE quotation_head (
    id INTEGER PRIMARY KEY,
    bh TEXT, rq TEXT, khmc TEXT, je TEXT, ywy TEXT, empname TEXT, demo TEXT
);
CREATE TABLE quotation_lines (
    id INTEGER PRIMARY KEY,
    bh TEXT, idbh INTEGER, spmc TEXT, spbh TEXT, sptm TEXT, splb TEXT, ggdw TEXT, ggxh TEXT, spys TEXT,
    mdmc TEXT, spsj TEXT, xssl TEXT, xsje TEXT
);
CREATE TABLE order_head (
    id INTEGER PRIMARY KEY,
    bh TEXT, rq TEXT, khmc TEXT, je TEXT, ywy TEXT, empname TEXT, demo TEXT
);
CREATE TABLE order_lines (
    id INTEGER PRIMARY KEY,
    bh TEXT, idbh INTEGER, spmc TEXT, spbh TEXT, sptm TEXT, splb TEXT, ggdw TEXT, ggxh TEXT, spys TEXT,
    mdmc TEXT, spjj TEXT, jhsl TEXT, ysje TEXT
);
-- `djflag` "在修" or "取机"; `je_sum` = `je_stuff` + `je_man` is what the settlement books, and
-- `money_char` the settled total in words.
CREATE TABLE repair_head (
    id INTEGER PRIMARY KEY,
    djbh TEXT, idbh INTEGER, rq_in TEXT, rq_out TEXT, khmc TEXT, linkman TEXT, tel TEXT, emp2 TEXT,
    spmc TEXT, splb TEXT, spbh TEXT, spys TEXT, ggxh TEXT, spflag TEXT, djflag TEXT, demo TEXT,
    je_dep TEXT, je_stuff TEXT, je_man TEXT, je_sum TEXT, money_char TEXT
);
CREATE TABLE repair_parts (id INTEGER PRIMARY KEY, djbh TEXT, idbh INTEGER, spmc TEXT, sl TEXT, je TEXT);
CREATE TABLE repair_labour (id INTEGER PRIMARY KEY, djbh TEXT, idbh INTEGER, spmc TEXT, je TEXT);

-- Postings ----------------------------------------------------------------------------------------
-- One row per trade or cash document; a cash document's `flag` is "收入项目" or "支出项目".
CREATE TABLE doc_ledger (
    id INTEGER PRIMARY KEY,
    bh TEXT, rq TEXT, types TEXT, khmc TEXT, account_rec TEXT, ready_money TEXT, money_char TEXT, ywy TEXT,
    empname TEXT, demo TEXT, flag TEXT
);
-- Amounts as the document stores them; the direction comes from `types`, so a plain sum is wrong.
CREATE TABLE cash_journal (
    id INTEGER PRIMARY KEY,
    bh TEXT, rq TEXT, types TEXT, khmc TEXT, account_rec TEXT, ready_money TEXT, money_char TEXT, ywy TEXT,
    empname TEXT, demo TEXT
);
-- `ready_money` is signed: + is more owed.
CREATE TABLE receivables (
    id INTEGER PRIMARY KEY,
    bh TEXT, rq TEXT, types TEXT, khmc TEXT, ready_money TEXT, ywy TEXT, empname TEXT, demo TEXT
);
CREATE TABLE payables (
    id INTEGER PRIMARY KEY,
    bh TEXT, rq TEXT, types TEXT, khmc TEXT, ready_money TEXT, ywy TEXT, empname TEXT, demo TEXT
);

)sql";

// The stock moves are read and written as the view `stock_moves` (in `derived`). Each move names
// its warehouse by a key of `move_warehouses`, which holds every warehouse name the moves have
// held, the warehouse of no name among them: a warehouse renamed is a row or two there, however
// many moves it has. Two keys may come to share a name, when a warehouse is renamed onto another.
constexpr std::string_view moves = R"sql(
-- `sl` is signed: + is in. `spjj` is the unit price the goods moved at. `demo` is the remark of a
-- price adjustment, whose moves also keep its supplier and the operator who saved it.
CREATE TABLE move_warehouses (id INTEGER PRIMARY KEY, mdmc TEXT);
CREATE TABLE stock_move_rows (
    id INTEGER PRIMARY KEY,
    bh TEXT, idbh INTEGER, types TEXT, rq TEXT, khmc TEXT, spmc TEXT, spbh TEXT, sptm TEXT, splb TEXT,
    ggdw TEXT, ggxh TEXT, spys TEXT, warehouse INTEGER, sl TEXT, spjj TEXT, empname TEXT, demo TEXT
);
)sql";

// Everything the books derive from their tables: the stock totals and their triggers, the views
// and the indexes. Each statement may run again on books it has already made, so that books of an
// earlier version are brought up to date by the same text.
constexpr std::string_view derived = R"sql(
-- The moves ----------------------------------------------------------------------------------------
-- Every move with its warehouse's name, as the documents post them and the reports read them.
-- The join keeps the moves' order of reading: the moves are found by their own indexes, and each
-- looks up its warehouse by key. A key without its row shows no name rather than losing the move.
DROP VIEW IF EXISTS stock_moves;
CREATE VIEW stock_moves (id, bh, idbh, types, rq, khmc, spmc, spbh, sptm, splb, ggdw, ggxh, spys, mdmc, sl, spjj,
        empname, demo) AS
    SELECT m.id, m.bh, m.idbh, m.types, m.rq, m.khmc, m.spmc, m.spbh, m.sptm, m.splb, m.ggdw, m.ggxh, m.spys, w.mdmc,
        m.sl, m.spjj, m.empname, m.demo
    FROM stock_move_rows m LEFT JOIN move_warehouses w ON w.id = m.warehouse;
CREATE INDEX IF NOT EXISTS move_warehouses_by_name ON move_warehouses (mdmc);
-- A move written with a warehouse name takes the first key of that name, made when it is new.
CREATE TRIGGER stock_moves_insert INSTEAD OF INSERT ON stock_moves BEGIN
    INSERT INTO move_warehouses (mdmc) SELECT new.mdmc
        WHERE NOT EXISTS (SELECT 1 FROM move_warehouses WHERE mdmc IS new.mdmc);
    INSERT INTO stock_move_rows (id, bh, idbh, types, rq, khmc, spmc, spbh, sptm, splb, ggdw, ggxh, spys, warehouse, sl,
            spjj, empname, demo)
        VALUES (new.id, new.bh, new.idbh, new.types, new.rq, new.khmc, new.spmc, new.spbh, new.sptm, new.splb, new.ggdw,
            new.ggxh, new.spys, (SELECT min(id) FROM move_warehouses WHERE mdmc IS new.mdmc), new.sl, new.spjj,
            new.empname, new.demo);
END;
CREATE TRIGGER stock_moves_update INSTEAD OF UPDATE ON stock_moves BEGIN
    INSERT INTO move_warehouses (mdmc) SELECT new.mdmc
        WHERE NOT EXISTS (SELECT 1 FROM move_warehouses WHERE mdmc IS new.mdmc);
    UPDATE stock_move_rows SET id = new.id, bh = new.bh, idbh = new.idbh, types = new.types, rq = new.rq,
        khmc = new.khmc, spmc = new.spmc, spbh = new.spbh, sptm = new.sptm, splb = new.splb, ggdw = new.ggdw,
        ggxh = new.ggxh, spys = new.spys,
        warehouse = CASE WHEN new.mdmc IS old.mdmc THEN warehouse
                         ELSE (SELECT min(id) FROM move_warehouses WHERE mdmc IS new.mdmc) END,
        sl = new.sl, spjj = new.spjj, empname = new.empname, demo = new.demo
        WHERE id = old.id;
END;
CREATE TRIGGER stock_moves_delete INSTEAD OF DELETE ON stock_moves BEGIN
    DELETE FROM stock_move_rows WHERE id = old.id;
END;

-- Stock totals ------------------------------------------------------------------------------------
-- What the moves of a goods item in a warehouse come to: their count, the sum of their `sl`, the
-- latest `rq`, and the quantity and value (`sl` x `spjj`, a price missing counting 0) of the
-- incoming batches and of the transfers in among them, and how many of those batches have no price
-- (`unpriced`): stock that takes one of them has no cost, which the value alone cannot tell. The
-- moves' own triggers keep it, in the statement that writes the moves, so it is never out of step
-- with them: the stock is read from here instead of summing years of moves, and stock that takes
-- all its batches is valued without walking them. It is kept by warehouse name, whichever keys the
-- name has. It is made anew from the moves whenever the schema is brought up to date.
DROP TRIGGER IF EXISTS stock_moves_added;
DROP TRIGGER IF EXISTS stock_moves_removed;
DROP TRIGGER IF EXISTS stock_moves_changed;
DROP TABLE IF EXISTS stock_totals;
CREATE TABLE stock_totals (
    id INTEGER PRIMARY KEY,
    spmc TEXT, mdmc TEXT, sl TEXT, moves INTEGER, last_move TEXT,
    batches TEXT, batch_value TEXT, unpriced INTEGER, transfers_in TEXT, transfer_value TEXT
);
INSERT INTO stock_totals (spmc, mdmc, sl, moves, last_move, batches, batch_value, unpriced, transfers_in,
        transfer_value)
    SELECT spmc, mdmc, decimal_sum(sl), count(*), max(rq),
        decimal_sum(CASE WHEN m.types IN ('进货', '期初库存', '成品入库', '库存损益', '库存调价') AND decimal_cmp(coalesce(m.sl, '0'), '0') > 0 THEN m.sl END),
        decimal_sum(CASE WHEN m.types IN ('进货', '期初库存', '成品入库', '库存损益', '库存调价') AND decimal_cmp(coalesce(m.sl, '0'), '0') > 0 THEN decimal_mul(m.sl, coalesce(m.spjj, '0')) END),
        count(CASE WHEN m.types IN ('进货', '期初库存', '成品入库', '库存损益', '库存调价') AND decimal_cmp(coalesce(m.sl, '0'), '0') > 0 AND m.spjj IS NULL THEN 1 END),
        decimal_sum(CASE WHEN m.types = '库存调拨' AND decimal_cmp(coalesce(m.sl, '0'), '0') > 0 THEN m.sl END),
        decimal_sum(CASE WHEN m.types = '库存调拨' AND decimal_cmp(coalesce(m.sl, '0'), '0') > 0 THEN decimal_mul(m.sl, coalesce(m.spjj, '0')) END)
    FROM stock_moves m GROUP BY spmc, mdmc;
-- One row per goods name and warehouse, which the triggers see to; the index holds what is read.
CREATE INDEX IF NOT EXISTS stock_totals_by_goods ON stock_totals (spmc, mdmc, sl, last_move);
CREATE TRIGGER stock_moves_added AFTER INSERT ON stock_move_rows BEGIN
    INSERT INTO stock_totals (spmc, mdmc, sl, moves, batches, batch_value, unpriced, transfers_in, transfer_value)
        SELECT new.spmc, (SELECT mdmc FROM move_warehouses WHERE id = new.warehouse), '0', 0, '0', '0', 0, '0', '0'
        WHERE NOT EXISTS (SELECT 1 FROM stock_totals WHERE spmc IS new.spmc
                              AND mdmc IS (SELECT mdmc FROM move_warehouses WHERE id = new.warehouse));
    UPDATE stock_totals SET sl = decimal_add(sl, coalesce(new.sl, '0')), moves = moves + 1,
        last_move = CASE WHEN last_move IS NULL OR new.rq > last_move THEN coalesce(new.rq, last_move)
                         ELSE last_move END,
        batches = CASE WHEN new.types IN ('进货', '期初库存', '成品入库', '库存损益', '库存调价') AND decimal_cmp(coalesce(new.sl, '0'), '0') > 0 THEN decimal_add(batches, new.sl) ELSE batches END,
        batch_value = CASE WHEN new.types IN ('进货', '期初库存', '成品入库', '库存损益', '库存调价') AND decimal_cmp(coalesce(new.sl, '0'), '0') > 0 THEN decimal_add(batch_value, decimal_mul(new.sl, coalesce(new.spjj, '0'))) ELSE batch_value END,
        unpriced = unpriced + (CASE WHEN new.types IN ('进货', '期初库存', '成品入库', '库存损益', '库存调价') AND decimal_cmp(coalesce(new.sl, '0'), '0') > 0 AND new.spjj IS NULL THEN 1 ELSE 0 END),
        transfers_in = CASE WHEN new.types = '库存调拨' AND decimal_cmp(coalesce(new.sl, '0'), '0') > 0 THEN decimal_add(transfers_in, new.sl) ELSE transfers_in END,
        transfer_value = CASE WHEN new.types = '库存调拨' AND decimal_cmp(coalesce(new.sl, '0'), '0') > 0 THEN decimal_add(transfer_value, decimal_mul(new.sl, coalesce(new.spjj, '0'))) ELSE transfer_value END
        WHERE spmc IS new.spmc AND mdmc IS (SELECT mdmc FROM move_warehouses WHERE id = new.warehouse);
END;
-- The latest date left is looked for among the moves of every key the total's name has.
CREATE TRIGGER stock_moves_removed AFTER DELETE ON stock_move_rows BEGIN
    UPDATE stock_totals SET sl = decimal_sub(sl, coalesce(old.sl, '0')), moves = moves - 1,
        last_move = CASE WHEN old.rq IS last_move
                         THEN (SELECT max(rq) FROM stock_move_rows WHERE spmc IS old.spmc
                                   AND warehouse IN (SELECT id FROM move_warehouses WHERE mdmc IS stock_totals.mdmc))
                         ELSE last_move END,
        batches = CASE WHEN old.types IN ('进货', '期初库存', '成品入库', '库存损益', '库存调价') AND decimal_cmp(coalesce(old.sl, '0'), '0') > 0 THEN decimal_sub(batches, old.sl) ELSE batches END,
        batch_value = CASE WHEN old.types IN ('进货', '期初库存', '成品入库', '库存损益', '库存调价') AND decimal_cmp(coalesce(old.sl, '0'), '0') > 0 THEN decimal_sub(batch_value, decimal_mul(old.sl, coalesce(old.spjj, '0'))) ELSE batch_value END,
        unpriced = unpriced - (CASE WHEN old.types IN ('进货', '期初库存', '成品入库', '库存损益', '库存调价') AND decimal_cmp(coalesce(old.sl, '0'), '0') > 0 AND old.spjj IS NULL THEN 1 ELSE 0 END),
        transfers_in = CASE WHEN old.types = '库存调拨' AND decimal_cmp(coalesce(old.sl, '0'), '0') > 0 THEN decimal_sub(transfers_in, old.sl) ELSE transfers_in END,
        transfer_value = CASE WHEN old.types = '库存调拨' AND decimal_cmp(coalesce(old.sl, '0'), '0') > 0 THEN decimal_sub(transfer_value, decimal_mul(old.sl, coalesce(old.spjj, '0'))) ELSE transfer_value END
        WHERE spmc IS old.spmc AND mdmc IS (SELECT mdmc FROM move_warehouses WHERE id = old.warehouse);
    DELETE FROM stock_totals WHERE spmc IS old.spmc AND mdmc IS (SELECT mdmc FROM move_warehouses WHERE id = old.warehouse)
        AND moves <= 0;
END;
-- A move changed in its goods, warehouse, kind, quantity, date or price: out of the old total,
-- into the new.
CREATE TRIGGER stock_moves_changed AFTER UPDATE OF spmc, warehouse, sl, rq, types, spjj ON stock_move_rows BEGIN
    UPDATE stock_totals SET sl = decimal_sub(sl, coalesce(old.sl, '0')), moves = moves - 1,
        last_move = (SELECT max(rq) FROM stock_move_rows WHERE spmc IS old.spmc
                         AND warehouse IN (SELECT id FROM move_warehouses WHERE mdmc IS stock_totals.mdmc)),
        batches = CASE WHEN old.types IN ('进货', '期初库存', '成品入库', '库存损益', '库存调价') AND decimal_cmp(coalesce(old.sl, '0'), '0') > 0 THEN decimal_sub(batches, old.sl) ELSE batches END,
        batch_value = CASE WHEN old.types IN ('进货', '期初库存', '成品入库', '库存损益', '库存调价') AND decimal_cmp(coalesce(old.sl, '0'), '0') > 0 THEN decimal_sub(batch_value, decimal_mul(old.sl, coalesce(old.spjj, '0'))) ELSE batch_value END,
        unpriced = unpriced - (CASE WHEN old.types IN ('进货', '期初库存', '成品入库', '库存损益', '库存调价') AND decimal_cmp(coalesce(old.sl, '0'), '0') > 0 AND old.spjj IS NULL THEN 1 ELSE 0 END),
        transfers_in = CASE WHEN old.types = '库存调拨' AND decimal_cmp(coalesce(old.sl, '0'), '0') > 0 THEN decimal_sub(transfers_in, old.sl) ELSE transfers_in END,
        transfer_value = CASE WHEN old.types = '库存调拨' AND decimal_cmp(coalesce(old.sl, '0'), '0') > 0 THEN decimal_sub(transfer_value, decimal_mul(old.sl, coalesce(old.spjj, '0'))) ELSE transfer_value END
        WHERE spmc IS old.spmc AND mdmc IS (SELECT mdmc FROM move_warehouses WHERE id = old.warehouse);
    DELETE FROM stock_totals WHERE spmc IS old.spmc AND mdmc IS (SELECT mdmc FROM move_warehouses WHERE id = old.warehouse)
        AND moves <= 0;
    INSERT INTO stock_totals (spmc, mdmc, sl, moves, batches, batch_value, unpriced, transfers_in, transfer_value)
        SELECT new.spmc, (SELECT mdmc FROM move_warehouses WHERE id = new.warehouse), '0', 0, '0', '0', 0, '0', '0'
        WHERE NOT EXISTS (SELECT 1 FROM stock_totals WHERE spmc IS new.spmc
                              AND mdmc IS (SELECT mdmc FROM move_warehouses WHERE id = new.warehouse));
    UPDATE stock_totals SET sl = decimal_add(sl, coalesce(new.sl, '0')), moves = moves + 1,
        last_move = (SELECT max(rq) FROM stock_move_rows WHERE spmc IS new.spmc
                         AND warehouse IN (SELECT id FROM move_warehouses WHERE mdmc IS stock_totals.mdmc)),
        batches = CASE WHEN new.types IN ('进货', '期初库存', '成品入库', '库存损益', '库存调价') AND decimal_cmp(coalesce(new.sl, '0'), '0') > 0 THEN decimal_add(batches, new.sl) ELSE batches END,
        batch_value = CASE WHEN new.types IN ('进货', '期初库存', '成品入库', '库存损益', '库存调价') AND decimal_cmp(coalesce(new.sl, '0'), '0') > 0 THEN decimal_add(batch_value, decimal_mul(new.sl, coalesce(new.spjj, '0'))) ELSE batch_value END,
        unpriced = unpriced + (CASE WHEN new.types IN ('进货', '期初库存', '成品入库', '库存损益', '库存调价') AND decimal_cmp(coalesce(new.sl, '0'), '0') > 0 AND new.spjj IS NULL THEN 1 ELSE 0 END),
        transfers_in = CASE WHEN new.types = '库存调拨' AND decimal_cmp(coalesce(new.sl, '0'), '0') > 0 THEN decimal_add(transfers_in, new.sl) ELSE transfers_in END,
        transfer_value = CASE WHEN new.types = '库存调拨' AND decimal_cmp(coalesce(new.sl, '0'), '0') > 0 THEN decimal_add(transfer_value, decimal_mul(new.sl, coalesce(new.spjj, '0'))) ELSE transfer_value END
        WHERE spmc IS new.spmc AND mdmc IS (SELECT mdmc FROM move_warehouses WHERE id = new.warehouse);
END;

-- Balances ----------------------------------------------------------------------------------------
DROP VIEW IF EXISTS stock_on_hand;
DROP VIEW IF EXISTS receivable_balance;
DROP VIEW IF EXISTS payable_balance;
DROP VIEW IF EXISTS cash_balance;
CREATE VIEW stock_on_hand (spmc, mdmc, sl) AS SELECT spmc, mdmc, sl FROM stock_totals;
CREATE VIEW receivable_balance (khmc, je) AS
    SELECT khmc, decimal_sum(ready_money) FROM receivables GROUP BY khmc;
CREATE VIEW payable_balance (khmc, je) AS
    SELECT khmc, decimal_sum(ready_money) FROM payables GROUP BY khmc;
-- Money comes in with sales, customer refunds (stored negative), income and the opening cash, and
-- goes out with purchases, supplier refunds (stored negative) and outlays.
CREATE VIEW cash_balance (je) AS
    SELECT coalesce(decimal_sum(CASE
        WHEN types IN ('销售', '销售退货', '营业收入', '其他收入', '收回欠款', '预收货款', '借入款项', '建账金额')
            THEN ready_money
        WHEN types IN ('进货', '库存退货', '营业费用', '其他费用', '支付欠款', '预付货款', '借出款项')
            THEN decimal_sub('0', ready_money)
        END), '0')
    FROM cash_journal;

-- Reads made while the operator types ---------------------------------------------------------------
CREATE INDEX IF NOT EXISTS commod_by_name ON commod (spmc);
CREATE INDEX IF NOT EXISTS commod_by_code ON commod (spbh);
CREATE INDEX IF NOT EXISTS commod_by_barcode ON commod (sptm);
CREATE INDEX IF NOT EXISTS commod_sptm_by_barcode ON commod_sptm (sptm);
CREATE INDEX IF NOT EXISTS commod_sptm_by_name ON commod_sptm (spmc);
CREATE INDEX IF NOT EXISTS clientml_by_name ON clientml (khmc);
CREATE INDEX IF NOT EXISTS clientml_by_kind ON clientml (flag, khmc);
CREATE INDEX IF NOT EXISTS mdmc_ml_by_name ON mdmc_ml (mdmc);
CREATE INDEX IF NOT EXISTS ggdw_ml_by_name ON ggdw_ml (ggdw);
CREATE INDEX IF NOT EXISTS splb_ml_by_name ON splb_ml (splb);
CREATE INDEX IF NOT EXISTS colour_list_by_name ON colour_list (spys);
CREATE INDEX IF NOT EXISTS bom_lines_by_product ON bom_lines (spmcfl, idbh);
CREATE INDEX IF NOT EXISTS emp_by_name ON emp (empname);
CREATE UNIQUE INDEX IF NOT EXISTS emp_right_by_name ON emp_right (empname);

-- The earlier price of a goods item is that of its latest sale: the lines of the item and their
-- dates and customers come from these two indexes alone, however often the item has sold. (The
-- second version's index of sales by number held no customer; the third version's index of the
-- lines held their warehouse, which a warehouse renamed in every document then had to rewrite.)
DROP INDEX IF EXISTS sales_head_by_number;
CREATE INDEX IF NOT EXISTS sales_head_by_number_with_customer ON sales_head (bh, rq, khmc);
CREATE INDEX IF NOT EXISTS sales_head_by_customer ON sales_head (khmc, rq);
-- The newest sales first, for the latest sale of goods that sell often.
CREATE INDEX IF NOT EXISTS sales_head_by_date ON sales_head (rq, bh);
CREATE INDEX IF NOT EXISTS sales_lines_by_number ON sales_lines (bh, idbh);
DROP INDEX IF EXISTS sales_lines_by_goods;
CREATE INDEX IF NOT EXISTS sales_lines_by_goods_prices ON sales_lines (spmc, bh, idbh, spsj, xscb);
CREATE INDEX IF NOT EXISTS sales_reback_head_by_number ON sales_reback_head (bh);
CREATE INDEX IF NOT EXISTS sales_reback_lines_by_number ON sales_reback_lines (bh, idbh);
CREATE INDEX IF NOT EXISTS sales_reback_lines_by_goods ON sales_reback_lines (spmc);
CREATE INDEX IF NOT EXISTS purchase_head_by_number ON purchase_head (bh);
CREATE INDEX IF NOT EXISTS purchase_lines_by_number ON purchase_lines (bh, idbh);
CREATE INDEX IF NOT EXISTS purchase_lines_by_goods ON purchase_lines (spmc);
CREATE INDEX IF NOT EXISTS stock_reback_head_by_number ON stock_reback_head (bh);
CREATE INDEX IF NOT EXISTS stock_reback_lines_by_number ON stock_reback_lines (bh, idbh);
CREATE INDEX IF NOT EXISTS stock_reback_lines_by_goods ON stock_reback_lines (spmc);
CREATE INDEX IF NOT EXISTS transfer_lines_by_number ON transfer_lines (bh, idbh);
CREATE INDEX IF NOT EXISTS transfer_lines_by_goods ON transfer_lines (spmc);
CREATE INDEX IF NOT EXISTS opening_stock_lines_by_number ON opening_stock_lines (bh, idbh);
CREATE INDEX IF NOT EXISTS gain_loss_head_by_number ON gain_loss_head (djbh);
CREATE INDEX IF NOT EXISTS gain_loss_lines_by_number ON gain_loss_lines (djbh, idbh);
CREATE INDEX IF NOT EXISTS price_adjust_head_by_number ON price_adjust_head (djbh);
CREATE INDEX IF NOT EXISTS price_adjust_lines_by_number ON price_adjust_lines (bh, idbh);
CREATE INDEX IF NOT EXISTS ware_stock_struct_head_by_number ON ware_stock_struct_head (bh);
CREATE INDEX IF NOT EXISTS ware_stock_struct_line_by_number ON ware_stock_struct_line (bh, idbh);
CREATE INDEX IF NOT EXISTS quotation_head_by_number ON quotation_head (bh);
CREATE INDEX IF NOT EXISTS quotation_lines_by_number ON quotation_lines (bh, idbh);
CREATE INDEX IF NOT EXISTS order_head_by_number ON order_head (bh);
CREATE INDEX IF NOT EXISTS order_lines_by_number ON order_lines (bh, idbh);
CREATE INDEX IF NOT EXISTS repair_head_by_number ON repair_head (djbh);
CREATE INDEX IF NOT EXISTS repair_head_by_state ON repair_head (djflag, spmc);
CREATE INDEX IF NOT EXISTS repair_parts_by_number ON repair_parts (djbh, idbh);
CREATE INDEX IF NOT EXISTS repair_labour_by_number ON repair_labour (djbh, idbh);

CREATE INDEX IF NOT EXISTS doc_ledger_by_number ON doc_ledger (bh);
CREATE INDEX IF NOT EXISTS doc_ledger_by_date ON doc_ledger (rq);
-- Stock of a goods item in a warehouse and its last movement there: the index carries what those
-- reads take, so that ten years of moves are summed from the index alone, never row by row from
-- the table.
CREATE INDEX IF NOT EXISTS stock_move_rows_by_goods ON stock_move_rows (spmc, warehouse, rq, sl);
-- The incoming batches and the transfers of every goods item, newest first, with their warehouse:
-- the costing and the stock statistics walk a goods item's batches from this index alone. Sales
-- and other outgoing moves are not in it, so a sale's save does not pay for it. (The first version
-- kept the goods' attributes in it too, which a batch no longer needs.)
CREATE INDEX IF NOT EXISTS stock_move_rows_incoming ON stock_move_rows (spmc, rq, id, warehouse, types, sl, spjj)
    WHERE types IN ('进货', '期初库存', '成品入库', '库存损益', '库存调价', '库存调拨');
CREATE INDEX IF NOT EXISTS stock_move_rows_by_number ON stock_move_rows (bh);
-- A goods item's moves by date, then number, then line, then row, so that of a transfer's two
-- moves the second, into its destination, comes last. The earlier warehouse of a goods item is that
-- of its latest move of any kind, read from here alone: the index holds the warehouse's key, never
-- its name, so a warehouse renamed rewrites none of it. One index serves this and what the moves by
-- goods and date served, so that a sale's save writes no more than it did. (The fifth version's
-- index of the moves by goods and date held no number, line or warehouse.)
DROP INDEX IF EXISTS stock_move_rows_by_goods_date;
CREATE INDEX IF NOT EXISTS stock_move_rows_latest ON stock_move_rows (spmc, rq, bh, idbh, id, warehouse, types, sl,
    spjj);
CREATE INDEX IF NOT EXISTS cash_journal_by_number ON cash_journal (bh);
CREATE INDEX IF NOT EXISTS cash_journal_by_kind ON cash_journal (types);
CREATE INDEX IF NOT EXISTS receivables_by_partner ON receivables (khmc);
CREATE INDEX IF NOT EXISTS receivables_by_number ON receivables (bh);
CREATE INDEX IF NOT EXISTS payables_by_partner ON payables (khmc);
CREATE INDEX IF NOT EXISTS payables_by_number ON payables (bh);
)sql";

// Books of the fourth version keep no remark with their moves: the column is added, empty.
constexpr std::string_view moves_remark = R"sql(
ALTER TABLE stock_move_rows ADD COLUMN demo TEXT;
)sql";

// Books of the third version and before keep their moves in a table `stock_moves` of their own,
// each with its warehouse's name: they move into `stock_move_rows`, keyed by warehouse, with their
// row ids, before the derived part makes the view of them. The old table's triggers and indexes go
// with it.
constexpr std::string_view old_moves_moved = R"sql(
INSERT INTO move_warehouses (mdmc) SELECT DISTINCT mdmc FROM stock_moves;
INSERT INTO stock_move_rows (id, bh, idbh, types, rq, khmc, spmc, spbh, sptm, splb, ggdw, ggxh, spys, warehouse, sl,
        spjj, empname)
    SELECT m.id, m.bh, m.idbh, m.types, m.rq, m.khmc, m.spmc, m.spbh, m.sptm, m.splb, m.ggdw, m.ggxh, m.spys, w.id,
        m.sl, m.spjj, m.empname
    FROM stock_moves m JOIN move_warehouses w ON w.mdmc IS m.mdmc ORDER BY m.id;
DROP TABLE stock_moves;
)sql";

// Books made before the catalogue priced a new entry take its definition, which SQLite cannot
// change in place: the rows are held aside, the table is made anew and they come back with their
// row ids, the purchase price they lacked now 0. Views name the table and keep working; its indexes
// and triggers are the caller's to make again.
constexpr std::string_view catalogue_columns =
    "id, spmc, spbh, sptm, splb, spdw, ggxh, spys, spjj, hsjj, spsj1, spsj2, spsj3, kcslmin, demo, idbh, je_sl,"
    " je_cha, je_je, cbjflag";

}  // namespace

// Rebuilds `commod` in four moves: copy the rows to a temporary table, drop the real one, create
// it from the `catalogue` text, copy the rows back. Between the drop and the copy back the rows
// exist in the temporary table alone, so the script must run inside a unit of work, as
// bring_up_to_date runs it: a failure then rolls the drop back too. The drop also takes the
// table's indexes and triggers, so price_catalogue reads their definitions from `sqlite_master`
// before it runs this and executes them again after.
std::string_view catalogue_priced_sql() {
    // The same column list names what is held, what is inserted and what is selected, so values
    // land by name and not by position. It has to keep step with `catalogue`: a column added there
    // but not here would come back holding its default instead of its stored value. Writing `id`
    // explicitly keeps the row ids, as it is the integer primary key. A default fills in for
    // omitted columns, not for an explicit null, so item 7 held with a null `spjj` returns as item
    // 7 with null, and the update at the end of price_catalogue makes it '0'.
    static const std::string whole = "CREATE TEMP TABLE commod_held AS SELECT " + std::string(catalogue_columns) +
                                     " FROM main.commod;\nDROP TABLE main.commod;" + std::string(catalogue) +
                                     "INSERT INTO main.commod (" + std::string(catalogue_columns) + ") SELECT " +
                                     std::string(catalogue_columns) +
                                     " FROM temp.commod_held ORDER BY id;\nDROP TABLE temp.commod_held;\n";
    // The view returned points into the static string, which is built on the first call and
    // outlives it. With a plain local string the text would be destroyed on return and the caller
    // would hold a dangling view. The same holds for the other functions here that join their text
    // from several parts.
    return whole;
}

// For books whose `stock_moves` is still a table; bring_up_to_date asks `sqlite_master` for its
// type before choosing this. The distinct warehouse names are written first, because the copy of
// the moves looks up its key among them. The join compares with IS, so a move whose warehouse is
// null finds the null entry, where = would drop the move. Three moves in 'A', null and 'A' give
// two warehouse rows and three moves, the first and third sharing a key. Each name appears once in
// the new list, so no move is doubled by the join.
std::string_view moves_by_name_sql() {
    // `moves` comes first, since the copy inserts into the two tables it creates. It is the same
    // text new books are built from, so a column added there reaches books updated by this route
    // without a step of its own; books that already have `stock_move_rows` need a separate ALTER,
    // as `moves_remark` is for `demo`. The copy does not name `demo`, so moves carried over have a
    // null remark. Dropping the old table comes last, after its rows are copied, and must be done
    // before the derived part, because a table and a view cannot share the name `stock_moves`.
    static const std::string whole = std::string(moves) + std::string(old_moves_moved);
    // The script works once on a given set of books: its CREATE TABLE statements have no IF NOT
    // EXISTS, and the table it reads from is gone afterwards. What keeps it from running twice is
    // the caller's check of the type of `stock_moves`, which is a view once the derived part has
    // run, together with the version number set in the same unit of work.
    return whole;
}

// The whole schema for an empty database; make_books runs it in the same unit of work that stamps
// the application id and version and adds the seed rows. The tables are created without IF NOT
// EXISTS, so running it on books that already have them fails instead of altering them. On empty
// books the DROP ... IF EXISTS statements of the derived part do nothing, and the query that fills
// `stock_totals` adds no row, because it groups by goods and warehouse and there are no moves to
// group.
std::string_view schema_sql() {
    // `derived` has to be last: SQLite refuses an index or trigger on a table that does not exist,
    // and the derived part puts them on tables from the three parts before it. Where a change goes
    // decides which books get it. An index added to `derived` reaches new and older books alike,
    // provided `schema_version` is raised, since bring_up_to_date returns at once for books
    // already at that version. A table or column added to `tables` reaches new books alone, and
    // older ones need an update step that adds it.
    static const std::string whole =
        std::string(catalogue) + std::string(tables) + std::string(moves) + std::string(derived);
    // The parts are joined with nothing between them. That works because each literal ends its
    // last statement with a semicolon and finishes on a newline. A part that ended in a `--`
    // comment without a newline would swallow the first line of the part after it.
    return whole;
}

// Can run again on books that have it: views, triggers and totals are dropped and remade, while
// most indexes are made if absent. The INSTEAD OF triggers need no drop of their own, as they go
// with the view. `stock_totals` is refilled from the moves before its triggers are created, and
// they keep it from then on. A purchase of 10 at 2 and a sale of 3 give `sl` 7, `moves` 2,
// `batches` 10 and `batch_value` 20. Changing that 10 to 12 takes the old figures out and puts the
// new in: `sl` -3, then 9, with `moves` back at 2.
std::string_view derived_sql() { return derived; }

std::string_view moves_remark_sql() { return moves_remark; }

}  // namespace books
