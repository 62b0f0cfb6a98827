/*
 * Prepares a database in which the history of a serial can be laid out piece by piece, and hands
 * out data modules to read it. The helpers write straight to the tables by SQL, and each writes
 * only its own part: a serial gets no movement, and a sale neither creates the serial nor unloads
 * it. The parts meet through the serial's text, so a test must pass the same string to each
 * helper. Running totals and amounts are stored as given, and keeping them consistent is up to the
 * test. The modules live until TearDown, which destroys them before the base archive is taken
 * down.
 */
#pragma once
// The archive of the row-serial tests: the document-editor archive with
// the picking and production tables, warehouses 1 and 2, the causals "CAR"
// (load) and "SCA" (unload), the lines "FT1" (sales invoices, warehouse 1)
// and "FCAR1" (purchase invoices), and helpers that write serials, their
// movements, production launches and invoice rows.
#include <QDate>
#include <memory>
#include <vector>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "picking/data/SchemaPicking.h"
#include "production/data/SchemaProduzione.h"
#include "testing/documents/ArchivioNote.h"
#include "warehouse/data/DMWarf.h"

namespace testing_support {

class ArchivioSerialiRighe : public ArchivioNote {
protected:
    // The base archive comes first, since the step works on the company archive it prepares. A
    // fixture derived from this one that overrides SetUp has to call it in turn.
    void SetUp() override
    {
        ArchivioNote::SetUp();
        inst.companyStep(QStringLiteral("ArchivioSerialiRighe"), [&] {
            warf::Schema s;
            warf::DichiaraSchemaProduzione(s);
            warf::DichiaraSchemaPicking(s);
            inst.applyCompanySchema(s);
            sql(QStringLiteral("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (2, 'Filiale')"));
            // The two causals differ in the sign of MOVIMENTAQPRESENTE, 1 for the load and -1 for
            // the unload; movimento() stores its quantity as given and applies no sign.
            sql(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, MOVIMENTAQPRESENTE) VALUES ('CAR', 1)"));
            sql(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, MOVIMENTAQPRESENTE) VALUES ('SCA', -1)"));
            sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO, NCIFRENUMDOC, MAGAZZINOCOLLEGATO) VALUES ('FT1', 'FT', 4, 1)"));
            sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO, NCIFRENUMDOC) VALUES ('FCAR1', 'FCAR', 4)"));
        });
    }

    void TearDown() override
    {
        // The modules were built on contexts opened from `inst`. Left to the destructor, they
        // would still be alive while the base TearDown runs.
        moduli.clear();
        ArchivioNote::TearDown();
    }

    // A documents data module of the user "mario" on warehouse 1.
    warf::TDataModuleLert& modulo()
    {
        // Each call opens another context and adds another module. The vector holds pointers, so
        // references returned earlier stay valid when it grows.
        moduli.push_back(std::make_unique<warf::TDataModuleLert>(contesto(utente)));
        moduli.back()->ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
        return *moduli.back();
    }

    // Turns a text into an SQL literal: an empty one becomes NULL, and apostrophes are doubled, so
    // D'Amico gives 'D''Amico'. The copy is needed because replace() changes the string it is
    // called on.
    static QString t(const QString& v)
    {
        return v.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + QString(v).replace('\'', "''") + QLatin1Char('\'');
    }

    // A serial created on the row `nriga` of the document `idDoc` of the
    // line (empty: none), with its running totals; its ID.
    struct Seriale {
        QString seriale, articolo = QStringLiteral("ART1");
        QString linea;
        // Zero in `idDoc` or `nriga` stands for no value and is stored as NULL.
        qint64 idDoc = 0;
        int nriga = 0;
        // Loaded and unloaded quantities, written as they are to QCAR_TMP and QSCAR_TMP; they are
        // not computed from the rows of movimento().
        double qcar = 0, qscar = 0;
        QString cliente, fornitore, ragsoc, descrizione, lotto;
        // Goes into the statement without quotes, so it must be a valid SQL value and not empty.
        QString contoLavoro = QStringLiteral("0");
    };
    qint64 seriale(const Seriale& x)
    {
        // The ID is drawn before the insert so that it can be returned. RDB$DATABASE has a single
        // row, so the generator advances once.
        const qint64 id = val(QStringLiteral("SELECT GEN_ID(IDSERIALICOUNTER, 1) FROM RDB$DATABASE")).toLongLong();
        QString idLotto = QStringLiteral("NULL");
        // A lot code makes a new LOTTI row at each call: two serials given the lot "L1" point to
        // two lots with different IDs. Without a code `idLotto` stays the word NULL.
        if (!x.lotto.isEmpty()) {
            idLotto = val(QStringLiteral("SELECT GEN_ID(IDLOTTICOUNTER, 1) FROM RDB$DATABASE"));
            sql(QStringLiteral("INSERT INTO LOTTI (ID, CODICEARTICOLO, CODICELOTTO) VALUES (%1, %2, %3)")
                    .arg(idLotto, t(x.articolo), t(x.lotto)));
        }
        // The placeholders are filled in two passes, the first nine values taking %1 to %9 and the
        // other five %10 to %14, so the arguments must keep the order of the numbers. Quantities
        // are formatted with a decimal point whatever the locale, 2.5 as 2.500.
        sql(QStringLiteral("INSERT INTO SERIALI (ID, SERIALE, CODICEARTICOLO, LINEACREAZIONE, IDDOCCREAZIONE, "
                           "NRIGACREAZIONE, QCAR_TMP, QSCAR_TMP, CODICECLI, CODICEFORN, RAGSOC, DESCRIZIONEARTICOLO, "
                           "IDLOTTO, DATADOC, NUMERODOC, MATERIALEINCONTOLAVORO, VALORE_TMP) "
                           "VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, '2024-03-01', '7', %14, 1.5)")
                .arg(QString::number(id), t(x.seriale), t(x.articolo), t(x.linea),
                     x.idDoc ? QString::number(x.idDoc) : QStringLiteral("NULL"),
                     x.nriga ? QString::number(x.nriga) : QStringLiteral("NULL"), QString::number(x.qcar, 'f', 3),
                     QString::number(x.qscar, 'f', 3), t(x.cliente))
                .arg(t(x.fornitore), t(x.ragsoc), t(x.descrizione), idLotto, x.contoLavoro));
        return id;
    }

    // A stock movement carrying the serial.
    void movimento(const QString& seriale, int magazzino, const QString& causale, double quantita, const QDate& data,
                   const QString& cliente = QString(), const QString& fornitore = QString(),
                   const QString& info1 = QString())
    {
        // The article is fixed to 'ART1', also when the serial was created on another one. The ID
        // is drawn inside the insert and is not returned.
        sql(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA, NUMEROSERIALE, "
                           "CODICECLIENTE, CODICEFORNITORE, INFO1) VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), %1, '%2', '%3', "
                           "'ART1', %4, %5, %6, %7, %8)")
                .arg(QString::number(magazzino), causale, data.toString(QStringLiteral("yyyy-MM-dd")),
                     QString::number(quantita, 'f', 3), t(seriale), t(cliente), t(fornitore), t(info1)));
    }

    // A launch producing `prodotto` from the material serials (launch
    // group `idLancio`, launch code `codice`).
    void lancio(int codice, const QDate& data, int idLancio, const QString& prodotto, const QStringList& materiali,
                double valore = 10)
    {
        // The code comes from the caller, not from a generator, so every launch of a test needs
        // its own. It also makes the title: 5 gives 'Lancio 5'.
        sql(QStringLiteral("INSERT INTO STOPRODUZ (CODICE, DATA, TITOLO, MAGAZZINO) VALUES (%1, '%2', 'Lancio %1', 1)")
                .arg(QString::number(codice), data.toString(QStringLiteral("yyyy-MM-dd"))));
        // IDLANCIOMATER ties the product to its materials, which carry the same number in
        // IDLANCIO. With code 5, group 9 and the materials M1 and M2 there is one product row
        // pointing to 9 and two material rows of group 9.
        sql(QStringLiteral("INSERT INTO RSTOPRODUZ (CODICEPRODUZ, NRIGA, IDLANCIOMATER, ARTICOLO, SERIALE, "
                           "VALORE_UNITARIO_DA_COMANDA) VALUES (%1, 1, %2, 'PROD', '%3', %4)")
                .arg(QString::number(codice), QString::number(idLancio), prodotto, QString::number(valore, 'f', 2)));
        // Each material has the fixed value 2, unrelated to `valore`, which is the product's unit
        // value. An empty list leaves a launch without materials.
        for (const QString& m : materiali)
            sql(QStringLiteral("INSERT INTO STOPRODUZMATER (ID, IDLANCIO, CODICEPRODUZ, CODICEMATER, SERIALE, VALORE) "
                               "VALUES (GEN_ID(IDSTOPRODUZMATERCOUNTER, 1), %1, %2, 'MAT', '%3', 2)")
                    .arg(QString::number(idLancio), QString::number(codice), m));
    }

    // A sales invoice of "FT1" with one row of the serial; its ID.
    qint64 vendita(const QString& seriale, double quantita, double importo, const QDate& data = QDate(2024, 5, 1))
    {
        // The ID serves as document number too, so invoice 12 has the number '12' and sales made
        // here never share one.
        const qint64 id = val(QStringLiteral("SELECT GEN_ID(IDFATTURECOUNTER, 1) FROM RDB$DATABASE")).toLongLong();
        sql(QStringLiteral("INSERT INTO FATTURE (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, CODICECLIENTE) "
                           "VALUES (%1, 'FT1', '%2', '%1', '1000')")
                .arg(QString::number(id), data.toString(QStringLiteral("yyyy-MM-dd"))));
        // `importo` is the amount of the whole row and is not multiplied by the quantity.
        sql(QStringLiteral("INSERT INTO RIGHE (CODICEFATTURA, NRIGA, CODICEARTICOLO, DESCRIZIONE, QUANTITA, IMPORTO, "
                           "SERIALE) VALUES (%1, 1, 'ART1', 'Venduto', %2, %3, '%4')")
                .arg(QString::number(id), QString::number(quantita, 'f', 3), QString::number(importo, 'f', 2), seriale));
        return id;
    }

    // Owns the modules handed out by modulo(); the references are valid until TearDown empties it.
    std::vector<std::unique_ptr<warf::TDataModuleLert>> moduli;
};

} // namespace testing_support
