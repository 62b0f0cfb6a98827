/*
 * Builds the database state that the picking tests start from and gives them short helpers to
 * write rows and read them back. SetUp runs the base window fixture first, then adds the location
 * and picking tables to the company schema, and only then fills them. Tests write invoices through
 * the base's helpers, open a window on them and compare results as joined strings: colonna reads
 * the window's rows in memory, memorizzate reads the stored ones, so the two differ until the
 * window saves.
 */
#pragma once
// The invoice picking tests' archive: warehouse 1 linked to both invoice
// lines, with the restock class RST (weight 3) and the bulk class BLK
// (weight 15); P1 and P2 each hold 2 units at RA (RST) and 6 at BK1
// (BLK). Locations managed, BLK the bulk class.
#include <QStringList>

#include "documents/core/rows/UbicazioniRighe.h"
#include "documents/invoices/editor/FattureForm.h"
#include "documents/invoices/picking/PickingFatture.h"
#include "documents/invoices/rows/FrameFattureTestoEdit.h"
#include "framework/db/Schema.h"
#include "testing/documents/SchemaPickingProva.h"
#include "platform/data/MemTable.h"
#include "platform/format/Format.h"
#include "testing/documents/FinestraFattureProva.h"

namespace testing_support {

class PickingFattureProva : public FinestraFattureProva {
protected:
    static QString q(const char* s) { return QString::fromUtf8(s); }
    void SetUp() override
    {
        FinestraFattureProva::SetUp();
        warf::Schema s;
        s.addColumns(q("UBICAZIONI"), {warf::Colonna("MAGAZZINO", "INTEGER"), warf::Colonna("CODICEUBICAZIONE", "VARCHAR(10)"),
                                       warf::Colonna("CLASSIFICAZIONE1", "VARCHAR(10)")});
        s.addColumns(q("UBICAZIONICLASS1"), {warf::Colonna("CODICE", "VARCHAR(10)", true),
                                             warf::Colonna("DESCRIZIONE", "VARCHAR(50)"), warf::Colonna("PESOPICKING", "INTEGER")});
        testing_support::DichiaraTabellePicking(s);
        // The schema has to be applied before the statements below, which insert into the tables
        // declared just above.
        inst.applyCompanySchema(s);
        plat::setLibraryFormats();
        sql("UPDATE LINEE SET MAGAZZINOCOLLEGATO = 1 WHERE NOME IN ('FT1', 'FCAR1')");
        sql("INSERT INTO UBICAZIONICLASS1 (CODICE, DESCRIZIONE, PESOPICKING) VALUES ('RST', 'RIASS', 3)");
        sql("INSERT INTO UBICAZIONICLASS1 (CODICE, DESCRIZIONE, PESOPICKING) VALUES ('BLK', 'STK_PES', 15)");
        sql("INSERT INTO UBICAZIONI (MAGAZZINO, CODICEUBICAZIONE, CLASSIFICAZIONE1) VALUES (1, 'RA', 'RST')");
        sql("INSERT INTO UBICAZIONI (MAGAZZINO, CODICEUBICAZIONE, CLASSIFICAZIONE1) VALUES (1, 'BK1', 'BLK')");
        for (const char* a : {"P1", "P2"}) {
            giacenza("RA", a, 2);
            giacenza("BK1", a, 6);
        }
        impostazione("GestioneUbicazioni", "1");
        impostazione("ClassUbicazioniPesanti", "BLK");
    }
    void giacenza(const char* ubicazione, const char* articolo, double quantita)
    {
        // Warehouse 1 and an empty code extension are fixed here. The three values go in through
        // one arg call, which replaces all the markers in a single pass.
        sql(q("INSERT INTO UBICAZIONIGIACENZE (MAGAZZINO, CODICEUBICAZIONE, CODICEARTICOLO, ESTENSIONECODICE, "
              "QUANTITAPRESENTE) VALUES (1, '%1', '%2', '', %3)")
                .arg(q(ubicazione), q(articolo), QString::number(quantita)));
    }
    void sql(const char* s) { FinestraFattureProva::sql(q(s)); }
    void sql(const QString& s) { FinestraFattureProva::sql(s); }
    void impostazione(const char* nome, const char* valore)
    {
        // Any earlier value goes first, so a test can set a name again after SetUp has already
        // given it one.
        FinestraFattureProva::sql(q("DELETE FROM TABX WHERE NOME = '%1'").arg(q(nome)));
        FinestraFattureProva::impostazione(q(nome), q(valore));
    }
    // The column of the window's rows in memory, "|"-joined.
    QString colonna(warf::TFattureForm& f, const char* nome)
    {
        // A null value becomes an empty string, so three rows with only the last one located read
        // "||RA". No rows and one empty row both give an empty string.
        QStringList v;
        for (const QVariantMap& r : warf::RigheDellaTabella(f.FrameFattureTestoEdit1->Righe()))
            v << r.value(q(nome)).toString();
        return v.join(QLatin1Char('|'));
    }
    // "NRIGA;CODE;QUANTITY;AMOUNT;LOCATION;NUMERATA" of the stored rows.
    QString memorizzate(qint64 id, bool acquisto = false)
    {
        // The inner ORDER BY sets the order of the joined rows. Quantities are cast to integers,
        // so a fraction shows only in the amount.
        return val(q("SELECT LIST(R, '|') FROM (SELECT NRIGA || ';' || COALESCE(CODICEARTICOLO, '') || ';' || "
                     "CAST(COALESCE(QUANTITA, 0) AS INTEGER) || ';' || CAST(COALESCE(IMPORTO, 0) AS DECIMAL(9,2)) || ';' || "
                     "COALESCE(UBICAZIONE, '') || ';' || COALESCE(NUMERATA, 0) AS R FROM %1 "
                     "WHERE CODICEFATTURA = %2 ORDER BY NRIGA)")
                       .arg(acquisto ? q("RIGHEFATTURECAR") : q("RIGHE"))
                       .arg(id));
    }
    void note(qint64 id, int nriga, const char* testo, const char* ubicazione = nullptr)
    {
        // Without a location the second marker becomes empty and the stored UBICAZIONE stays as it
        // was.
        sql(q("UPDATE RIGHE SET NOTE = '%1'%2 WHERE CODICEFATTURA = %3 AND NRIGA = %4")
                .arg(q(testo), ubicazione ? q(", UBICAZIONE = '%1'").arg(q(ubicazione)) : QString())
                .arg(id)
                .arg(nriga));
    }
};

} // namespace testing_support
