/*
 * Copies one LISTINO row into a new one and, when the copy supersedes a current row, ends that row
 * in the same transaction. EseguiDuplicazioneListino drives the work: it reads the source with
 * LeggiRigaDaDuplicare, lets the user change codes and supplier in a modal dialog, then hands the
 * row in memory and the choices to DuplicaRigaListino. No statement stays open while the dialog
 * waits, and a change made to the stored row meanwhile does not reach the copy. The request is
 * marked as chosen only after the commit.
 */
#include "pricelists/window/DuplicazioneListino.h"

#include <QStringList>

#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/util/Orologio.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"
#include "pricelists/window/ListinoForm.h"
#include "pricelists/window/ValiditaListino.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// The columns a copy takes from its source as they are (those the archive
// has): the codes, the supplier and the validity are set by the duplicate.
const char* const kColonneCopiate[] = {
    "ESTENSIONE",       "DESCRIZIONE",      "DESCRIZIONE1",     "UDM",              "PRLISTINO",
    "SCONTO1",          "SCONTO2",          "SCONTO3",          "PRACQNETTO",       "PERCONERI",
    "NETPIUONER",       "PERCRICVEN",       "PREZZOVEN",        "CODIVA",           "NOTE",
    "INFO1",            "INFO2",            "INFO3",            "INFO4",            "INFO5",
    "INFO6",            "PESO",             "CLASSIFICAZIONE1", "CLASSIFICAZIONE2", "CLASSIFICAZIONE3",
    "CLASSIFICAZIONE4", "CLASSIFICAZIONE5", "CLASSIFICAZIONE6", "PREZZOINVALUTA",   "CODICEVALUTA",
    "CAMBIO",
};

// RDB$DATABASE holds exactly one row, so the select gives one value. Firebird generators work
// outside transactions: a number taken by a duplicate that then fails is not given back and leaves
// a gap in the IDs.
const QString kSqlGeneratore = QStringLiteral("SELECT GEN_ID(CONTATOREIDLISTINO,1) AS ID FROM RDB$DATABASE");
// Code and supplier are tested again beside the ID, so a row that was given another code or
// supplier after the search is not ended. COALESCE is needed because a plain = never matches a
// NULL supplier.
const QString kSqlChiusura = QStringLiteral(
    "UPDATE LISTINO SET DATAFINEVALIDITA = :OGGI WHERE ID = :ID AND CODICE = :CODICE AND "
    "COALESCE(CODICEFORN, '') = :CODICEFORN");

QString testoInserimento() { return QStringLiteral("Errore interno: impossibile inserire il nuovo record"); }
QString testoChiusura() { return QStringLiteral("Errore interno durante il settaggio della data fine validità"); }

// Counterpart of testoCampo: a code or supplier read from a NULL column arrives here as empty text
// and is written as NULL again.
QVariant testoONull(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); }

// NULL and empty text both come back as empty, so callers need a single isEmpty test but cannot
// tell the two apart.
QString testoCampo(const plat::Statement& st, const char* nome)
{
    const plat::Value v = st.fieldByName(QLatin1String(nome));
    return v.isNull() ? QString() : v.asString();
}

// The ID of the first still-current row of the code and supplier, 0 when
// none.
qint64 rigaDaSostituire(plat::Database& db, plat::Transaction& tr, const QString& codice, const QString& fornitore,
                        const QDate& oggi)
{
    // Starts afresh, so that a snapshot opened earlier cannot hide rows committed since.
    tr.restart();
    plat::Statement st(&db, &tr);
    ImpostaIstruzione(st,
                      QStringLiteral("SELECT ID, DATAFINEVALIDITA FROM LISTINO WHERE CODICE = :CODICE AND "
                                     "COALESCE(CODICEFORN, '') = :CODICEFORN ORDER BY ID"),
                      {{QStringLiteral("CODICE"), codice}, {QStringLiteral("CODICEFORN"), fornitore}});
    st.execQuery();
    // The end date is judged here and not in the SQL, so that search and copy share the one rule
    // of ListinoAncoraCorrente. ORDER BY ID decides between several current rows: with 5 ended and
    // 8 and 12 current, the result is 8 and row 12 is left as it is.
    for (; !st.eof(); st.next()) {
        const plat::Value fine = st.fieldByName(QStringLiteral("DATAFINEVALIDITA"));
        if (ListinoAncoraCorrente(fine.isNull() ? QDate() : fine.asDate(), oggi))
            return st.fieldByName(QStringLiteral("ID")).asInt64();
    }
    return 0;
}

} // namespace

bool LeggiRigaDaDuplicare(plat::Database& db, plat::Transaction& tr, qint64 id, TRigaDaDuplicare& riga)
{
    tr.startIfNeeded();
    plat::Statement st(&db, &tr);
    // All columns are read because archives differ in what they have; the insert can then name
    // just the columns found here.
    ImpostaIstruzione(st, QStringLiteral("SELECT * FROM LISTINO WHERE ID = :ID"), {{QStringLiteral("ID"), id}});
    st.execQuery();
    if (st.eof()) return false;
    // Reset only once a row is found: on a false result the caller's structure is untouched, and
    // on reuse the columns of an earlier row are not mixed with the new ones.
    riga = TRigaDaDuplicare{};
    riga.ID = id;
    riga.Codice = testoCampo(st, "CODICE");
    riga.CodiceArt2 = testoCampo(st, "CODICEART2");
    riga.CodiceArt3 = testoCampo(st, "CODICEART3");
    riga.Fornitore = testoCampo(st, "CODICEFORN");
    const plat::Value fine = st.fieldByName(QStringLiteral("DATAFINEVALIDITA"));
    riga.FineValidita = fine.isNull() ? QDate() : fine.asDate();
    // Names are raised to capitals because DuplicaRigaListino compares them exactly with the
    // upper-case entries of kColonneCopiate; a name in another case would be left out of the copy
    // without an error.
    for (int i = 0; i < st.fieldCount(); ++i) riga.Colonne.emplace_back(st.fieldDef(i).name.toUpper(), st.row().at(size_t(i)));
    return true;
}

TEsitoDuplicazione DuplicaRigaListino(plat::Database& db, plat::Transaction& trControllo,
                                      const TRigaDaDuplicare& sorgente, const TScelteDuplicazione& scelte,
                                      const QDate& oggi)
{
    TEsitoDuplicazione esito;
    // An empty choice means "as the source", for the supplier here and for the three codes below.
    // The copy therefore has no supplier only when the source has none either.
    const QString fornitore = scelte.Fornitore.isEmpty() ? sorgente.Fornitore : scelte.Fornitore;
    qint64 daChiudere = 0;
    try {
        // With code 1 blank, daChiudere stays 0: the copy takes the source's code and no row is
        // ended. The search uses the source's supplier, not the one chosen for the copy.
        if (!scelte.Codice1.isEmpty()) daChiudere = rigaDaSostituire(db, trControllo, scelte.Codice1, sorgente.Fornitore, oggi);
    } catch (const plat::DbError& e) {
        throw ErroreDuplicazione(QStringLiteral("Errore interno"), e.text());
    }
    // Example: the source has supplier F1 and row 40 is current for the typed code and F1. A copy
    // that stays with F1 ends row 40; a copy moved to F2 leaves it open, since it is another
    // supplier's price and replaces nothing.
    const bool chiudi = daChiudere != 0 && fornitore == sorgente.Fornitore && !scelte.NoDataFineVal;

    // Its own transaction: a row that another user is editing is reported
    // at once, never waited for.
    plat::Transaction tr(&db);
    tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    // Both are declared after tr and so are destroyed before it: when a throw below skips the
    // confirmation and the commit, they still find the transaction object alive.
    FineTransazione fine(tr);
    TAmbitoScrittura ambito(db, tr);

    try {
        plat::Statement st(&db, &tr);
        st.setSql(kSqlGeneratore);
        st.execQuery();
        esito.NuovoID = st.fieldByName(QStringLiteral("ID")).asInt64();
    } catch (const plat::DbError& e) {
        // This statement does not run through ambito, so its text is saved here by hand; the
        // handlers of the two writes below have no such call.
        SalvaErroreSql(kSqlGeneratore);
        throw ErroreDuplicazione(testoInserimento(), e.text());
    }

    // The values the copy decides for itself. None of these columns may also stand in
    // kColonneCopiate, or the insert would name it twice.
    ParametriSql valori = {
        {QStringLiteral("ID"), esito.NuovoID},
        {QStringLiteral("CODICE"), testoONull(scelte.Codice1.isEmpty() ? sorgente.Codice : scelte.Codice1)},
        {QStringLiteral("CODICEART2"), testoONull(scelte.Codice2.isEmpty() ? sorgente.CodiceArt2 : scelte.Codice2)},
        {QStringLiteral("CODICEART3"), testoONull(scelte.Codice3.isEmpty() ? sorgente.CodiceArt3 : scelte.Codice3)},
        {QStringLiteral("CODICEFORN"), testoONull(fornitore)},
        {QStringLiteral("DATAINIZIOVALIDITA"), oggi},
        // The source's end only while it is still ahead: a copy of a row
        // that has ended is open-ended.
        {QStringLiteral("DATAFINEVALIDITA"),
         !sorgente.FineValidita.isNull() && ListinoAncoraCorrente(sorgente.FineValidita, oggi)
             ? QVariant(sorgente.FineValidita)
             : QVariant()},
    };
    // Goes by the list and not by the source's columns: a column outside the list is not carried
    // over, and a listed one the archive lacks adds nothing. Without CAMBIO, for example, the
    // insert does not mention it.
    for (const char* nome : kColonneCopiate) {
        const QString colonna = QString::fromLatin1(nome);
        for (const auto& [c, v] : sorgente.Colonne)
            if (c == colonna) valori.emplace_back(c, v);
    }
    // Taken from valori itself, so that the columns of the insert and its parameters cannot drift
    // apart.
    QStringList colonne;
    for (const auto& v : valori) colonne << v.first;

    try {
        ambito.Esegui(TestoInserimento(QStringLiteral("LISTINO"), colonne), valori);
    } catch (const ErroreScrittura& e) {
        throw ErroreDuplicazione(testoInserimento(), e.testo());
    }
    // The insert is still uncommitted here, so a failed closing, for example because another user
    // holds the row, discards the copy as well.
    if (chiudi) {
        try {
            ambito.Esegui(kSqlChiusura, {{QStringLiteral("OGGI"), oggi},
                                         {QStringLiteral("ID"), daChiudere},
                                         {QStringLiteral("CODICE"), scelte.Codice1},
                                         {QStringLiteral("CODICEFORN"), sorgente.Fornitore}});
        } catch (const ErroreScrittura& e) {
            throw ErroreDuplicazione(testoChiusura(), e.testo());
        }
        esito.IDChiuso = daChiudere;
    }
    // Reached only when each write has succeeded; the commit then shows the new row and the ended
    // one to other users together.
    ambito.Conferma();
    tr.commit();
    return esito;
}

void EseguiDuplicazioneListino(TListinoForm& f, TRichiestaApertura& r)
{
    // Set before the first exit, so that each early return reports that no copy was made.
    r.Scelto = false;
    if (!f.ModificaConsentita()) return;
    auto errore = [](const QString& t) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK); };
    TTabXForm* ctx = f.Contesto();
    plat::Database& db = f.DatabaseRegistro();
    bool valido = false;
    const qint64 id = r.Codice.trimmed().toLongLong(&valido);
    // An ID that is blank or not a whole number, such as "12a", ends the request here without a
    // message.
    if (!valido || !ctx || !db.connected()) return;

    TRigaDaDuplicare sorgente;
    try {
        if (!LeggiRigaDaDuplicare(db, f.TransazioneRegistro(), id, sorgente)) {
            plat::messageDlg(TestoRecordCancellato(), plat::MsgType::Warning, plat::mbOK);
            return;
        }
    } catch (const plat::DbError& e) {
        errore(TestoErrore(QStringLiteral("Errore interno"), e.text()));
        return;
    }

    TListinoDuplicaForm dialogo(&f, f.DM(), f.ModuloAzinel);
    dialogo.setWindowIcon(f.windowIcon());
    dialogo.EditCodice1->setText(sorgente.Codice);
    dialogo.EditCodice2->setText(sorgente.CodiceArt2);
    dialogo.EditCodice3->setText(sorgente.CodiceArt3);
    dialogo.EditCodFornitore->setText(sorgente.Fornitore);
    // Any answer but OK leaves before the grid's search is cancelled, so the list stays as the
    // user had it.
    if (dialogo.showModal() != plat::mrOk) return;
    const TScelteDuplicazione scelte = dialogo.Scelte();

    // Whether or not a search of the grid is running: the list shows every
    // row of its selection again.
    f.GridListino()->AnnullaRicerca();
    try {
        const TEsitoDuplicazione esito = DuplicaRigaListino(db, f.Transazione2, sorgente, scelte, DataOdierna());
        r.Scelto = true;
        r.Valori[QStringLiteral("ID")] = esito.NuovoID;
    } catch (const ErroreDuplicazione& e) {
        // Must stand before the std::exception handler: ErroreDuplicazione derives from it, and
        // the general handler shows only what(), which lacks Dettaglio.
        errore(TestoErrore(e.Messaggio, e.Dettaglio));
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno"), QString::fromUtf8(e.what())));
    }
}

} // namespace warf
