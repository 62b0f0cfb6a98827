/*
 * Builds the archive on which the matching window is tested and gives the tests short ways to fill
 * it, drive the window and read back the result. Data is written with direct SQL, while the window
 * reads through the main transaction of its data module, so a test that writes after the module
 * exists calls rinfresca() before expecting the window to see it. The data module and the window
 * are created on demand and belong to the fixture. The mark readers return compact strings, so one
 * comparison covers a whole document.
 */
#include "ArchivioMatch.h"

#include <QLineEdit>
#include <QPushButton>

#include "einvoicing/match/SchemaMatch.h"
#include "framework/db/Schema.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/context/TabXForm.h"
#include "platform/format/Format.h"

namespace match_prova {

// The base archive comes first, because the company step and the inserts work on what it has set
// up.
void ArchivioMatch::SetUp()
{
    ArchivioNote::SetUp();
    lineeFatture();
    inst.companyStep(QStringLiteral("ArchivioMatch"), [&] {
        warf::Schema s;
        warf::DichiaraSchemaMatch(s);
        inst.applyCompanySchema(s);
        sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO, NCIFRENUMDOC) VALUES ('FA2', 'FCAR', 4)"));
        sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO, NCIFRENUMDOC) VALUES ('ORDF1', 'ORDF', 4)"));
        sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO, NCIFRENUMDOC) VALUES ('DDT2', 'DDT', 4)"));
        sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO, NCIFRENUMDOC) VALUES ('DDT3', 'DDT', 4)"));
    });
}

void ArchivioMatch::TearDown()
{
    // The window holds a pointer to the data module, so it goes first; the module in turn goes
    // before the archive under it.
    finestra_.reset();
    dm_.reset();
    ArchivioNote::TearDown();
}

warf::TDataModuleLert& ArchivioMatch::dm()
{
    // Created at the first request and then shared by each window of the test, so what one window
    // stores through it can be read by the next.
    if (!dm_) dm_ = std::make_unique<warf::TDataModuleLert>(contesto(utente));
    return *dm_;
}

// Ends the running transaction, if there is one, and opens a new one, whose view of the data
// includes what was committed in the meantime.
void ArchivioMatch::rinfresca()
{
    plat::Transaction& tr = ctx()->IBTransaction1;
    if (tr.inTransaction()) tr.commit();
    tr.start();
}

qint64 ArchivioMatch::fattura(const QDate& data, double imponibile)
{
    // The number comes from the count of invoices: 100 for the first in an empty table, 101 for
    // the next. Numbers stay distinct as long as a test deletes none.
    const qint64 id = testataFattura(true, QString::number(100 + val(QStringLiteral("SELECT COUNT(*) FROM FATTURECAR")).toInt()), data);
    sql(QStringLiteral("UPDATE FATTURECAR SET TOTALEIMPONIBILE = %1 WHERE ID = %2").arg(imponibile).arg(id));
    return id;
}

qint64 ArchivioMatch::ordine(const QDate& data, const QString& fornitore)
{
    return ordineFornitore(QStringLiteral("ORDF1"), QString::number(200 + val(QStringLiteral("SELECT COUNT(*) FROM ORDF")).toInt()),
                           data, fornitore);
}

void ArchivioMatch::rigaOrdine(qint64 id, int nriga, const QString& codice, double quantita, double prezzo)
{
    rigaOrdineFornitore(id, nriga, codice, QStringLiteral("Riga ") + codice, quantita, prezzo);
}

// One profile is made of as many rows as it has document lines: calls with the same numero add
// lines to it, each with its own generated ID.
void ArchivioMatch::profilo(int numero, const QString& lineaFatture, const QString& lineaDoc, const QString& tipoImporto)
{
    sql(QStringLiteral("INSERT INTO PROFILIMATCH (ID, NUMEROPROFILO, LINEAFATTURE, LINEADOCPERMATCH, TIPOIMPORTO, DDTCLI) "
                       "VALUES (GEN_ID(IDPROFILIMATCHCOUNTER, 1), %1, '%2', '%3', '%4', 0)")
            .arg(numero)
            .arg(lineaFatture, lineaDoc, tipoImporto));
}

// Marks the document side only. The invoice row's own MATCH is untouched, so a test that needs a
// settled invoice row sets it separately.
void ArchivioMatch::abbina(const QString& tabella, qint64 id, int nriga, qint64 idFattura, int rigaFattura)
{
    // Invoice rows name their parent document in a different column from the rows of notes and
    // orders.
    const QString chiave = tabella == QLatin1String("RIGHEFATTURECAR") ? QStringLiteral("CODICEFATTURA")
                                                                       : QStringLiteral("CODICEDOCUMENTO");
    sql(QStringLiteral("UPDATE %1 SET MATCHIDDOC = %2, MATCHRIGDOC = %3 WHERE %4 = %5 AND NRIGA = %6")
            .arg(tabella)
            .arg(idFattura)
            .arg(rigaFattura)
            .arg(chiave)
            .arg(id)
            .arg(nriga));
}

// A row 1 matched with row 3 of invoice 77 and not forced reads "1:77/3/-". The inner ORDER BY
// puts the rows in number order before LIST joins them.
QString ArchivioMatch::marcheDoc(const QString& tabella, qint64 id)
{
    const QString chiave = tabella == QLatin1String("RIGHEFATTURECAR") ? QStringLiteral("CODICEFATTURA")
                                                                       : QStringLiteral("CODICEDOCUMENTO");
    return val(QStringLiteral("SELECT LIST(M, ' ') FROM (SELECT NRIGA || ':' || COALESCE(MATCHIDDOC, '-') || '/' || "
                              "COALESCE(MATCHRIGDOC, '-') || '/' || COALESCE(MATCHRIGDOCFORZATO, '-') AS M FROM %1 "
                              "WHERE %2 = %3 ORDER BY NRIGA)")
                   .arg(tabella, chiave)
                   .arg(id));
}

QString ArchivioMatch::marcheFattura(qint64 id)
{
    return val(QStringLiteral("SELECT LIST(M, ' ') FROM (SELECT NRIGA || ':' || COALESCE(MATCH, '-') || '/' || "
                              "COALESCE(MATCHFORZATO, '-') AS M FROM RIGHEFATTURECAR WHERE CODICEFATTURA = %1 "
                              "ORDER BY NRIGA)")
                   .arg(id));
}

QString ArchivioMatch::statusFattura(qint64 id)
{
    return val(QStringLiteral("SELECT COALESCE(MATCHSTATUS, '-') FROM FATTURECAR WHERE ID = %1").arg(id));
}

bool ArchivioMatch::vaiColl(warf::TMatchFattureForm& f, const QString& linea, qint64 id, int nriga)
{
    return f.TabDatiColl.locate({QStringLiteral("Linea"), QStringLiteral("ID"), QStringLiteral("NRiga")},
                                {linea, id, nriga});
}

bool ArchivioMatch::vaiCorr(warf::TMatchFattureForm& f, int nriga)
{
    return f.TabDatiCorr.locate(QStringLiteral("NRiga"), nriga);
}

warf::TMatchFattureForm& ArchivioMatch::finestra(qint64 id)
{
    // The old window is destroyed before the new one is built, so two are not open together. A
    // reference from an earlier call is dangling from here on.
    finestra_.reset();
    finestra_ = std::make_unique<warf::TMatchFattureForm>(nullptr, &dm(), QString::number(id));
    return *finestra_;
}

QStringList ArchivioMatch::righeColl(warf::TMatchFattureForm& f)
{
    QStringList out;
    plat::MemTable& t = f.TabDatiColl;
    // Reads by row index, so the grid's current row does not move.
    for (int r = 0; r < t.recordCount(); ++r)
        out << QStringLiteral("%1/%2/%3=%4")
                   .arg(t.rowValue(r, t.fieldIndex(QStringLiteral("Linea"))).toString())
                   .arg(t.rowValue(r, t.fieldIndex(QStringLiteral("ID"))).toLongLong())
                   .arg(t.rowValue(r, t.fieldIndex(QStringLiteral("NRiga"))).toInt())
                   .arg(plat::floatToStr(t.rowValue(r, t.fieldIndex(QStringLiteral("Importo"))).toDouble()));
    return out;
}

void ArchivioMatch::elabora(warf::TMatchFattureForm& f, const QString& profilo, const QString& inizio, const QString& fine,
                            const QString& tolleranza)
{
    f.EditNProfilo->setText(profilo);
    f.EditDataInizio->setText(inizio);
    f.EditDataFine->setText(fine);
    f.EditTolleranza->setText(tolleranza);
    // click() runs the connected slot before returning, so messages and grids can be checked right
    // after this call.
    f.ButtonElaboraMatch->click();
}

} // namespace match_prova
