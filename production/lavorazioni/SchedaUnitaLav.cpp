/*
 * Prints the sheet of one work unit through two tables created for that run alone. The print
 * function draws a new generator value, builds the table names from it, drops leftovers, creates
 * both tables, fills them from the unit, its order and its steps, calls the report library and
 * drops the tables again. The database steps form a chain that stops at the first error, and that
 * error's text decides between calling the library and showing a message. The tables are committed
 * before they are filled, and the data before the library is called, so the order of the steps
 * matters.
 */
#include "production/lavorazioni/SchedaUnitaLav.h"

#include <QDir>
#include <QStringList>
#include <functional>

#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/Schema.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/print/Kwel.h"
#include "framework/print/RichiestaStampa.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "production/lavorazioni/CodiciLavorazione.h"

namespace warf {

// User 7 with value 42 gets TMP_ST_USER7_42_T and TMP_ST_USER7_42_R. The names must stay upper
// case, because the existence check compares them literally with the engine's catalogue.
std::pair<QString, QString> NomiTabelleScheda(int utente, qint64 valore)
{
    const QString base = QStringLiteral("TMP_ST_USER%1_%2").arg(utente).arg(valore);
    return {base + QStringLiteral("_T"), base + QStringLiteral("_R")};
}

QString RichiestaSchedaUnitaLav(TTabXForm* ctx, const QString& testate, const QString& righe, bool interattiva,
                                const QString& stampante)
{
    TRichiestaStampa r;
    r.Imposta(QStringLiteral("NomeReport"), ctx->GetV(QStringLiteral("BinDir")) + QStringLiteral("Report\\UnitaLav.LST"));
    r.Imposta(QStringLiteral("TitoloStampa"), QString::fromUtf8("Unità lavorazione"));
    r.ImpostaPercorsoTemporaneo(ctx->GetV(QStringLiteral("TempDir")));
    r.Imposta(QStringLiteral("TabellaTestate"), testate);
    r.Imposta(QStringLiteral("TabellaRighe"), righe);
    // Only the direct print sets an action; an interactive request leaves the action as the
    // request object starts with it, so the options stay visible.
    if (!interattiva) {
        r.Imposta(QStringLiteral("NascondiOpzioniPrint"), QStringLiteral("1"));
        r.ImpostaAzione(TRichiestaStampa::TAzione::StampaDiretta);
    }
    // The job goes to the label printer of the user; the default printer is
    // never changed.
    if (!stampante.trimmed().isEmpty()) r.Imposta(QStringLiteral("Stampante"), stampante.section(QLatin1Char(','), 0, 0));
    return r.Testo();
}

namespace {

// A database error carries its own text, which is preferred to what(); any other exception is read
// as UTF-8.
QString testoDi(const std::exception& e)
{
    if (const auto* d = dynamic_cast<const plat::DbError*>(&e)) return d->text();
    return QString::fromUtf8(e.what());
}

// Runs SQL on a database and transaction owned by the caller, both of which must outlive it. It
// neither starts nor commits anything: the caller must have the transaction running before each
// call.
struct Esecutore {
    plat::Database& db;
    plat::Transaction& tr;
    void esegui(const QString& sql, const ParametriSql& p = {})
    {
        plat::Statement st(&db, &tr);
        ImpostaIstruzione(st, sql, p);
        st.execute();
    }
    std::vector<QVariantList> righe(const QString& sql, const ParametriSql& p = {}) { return LeggiRighe(db, tr, sql, p); }
    // Looks the table up in the Firebird catalogue, where unquoted names are stored in upper case,
    // so the name passed must be upper case too.
    bool esiste(const QString& tabella)
    {
        return !righe(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :N"), {{QStringLiteral("N"), tabella}})
                    .empty();
    }
};

// Drops the run's tables that exist, each committed; the first failure's text.
QString elimina(Esecutore& x, const QStringList& tabelle)
{
    for (const QString& t : tabelle) {
        try {
            // A drop commits and so ends the transaction, and the next table needs a new one. When
            // a table does not exist the transaction stays open and is reused by whoever comes
            // next.
            if (!x.tr.inTransaction()) x.tr.start();
            if (x.esiste(t)) {
                // A table name cannot be bound as a parameter, so it goes into the text after
                // passing through checkedIdentifier.
                x.esegui(QStringLiteral("DROP TABLE ") + checkedIdentifier(t));
                x.tr.commit();
            }
        } catch (const std::exception& e) {
            if (x.tr.inTransaction()) x.tr.forceEnd();
            return QStringLiteral("Impossibile eliminare la tabella temporanea di stampa: ") + t + QLatin1Char('\r') + testoDi(e);
        }
    }
    return QString();
}

} // namespace

// Errors are collected in one string instead of being thrown. The result tells whether the library
// call succeeded; a failed drop at the end is shown but does not change it.
bool StampaSchedaUnitaLav(TTabXForm* ctx, qint64 unita, bool interattiva, int modoImmagini)
{
    plat::Database& db = ctx->IBDatabase1;
    qint64 valore = 0;
    {
        plat::Transaction tr(&db);
        tr.start();
        Esecutore g{db, tr};
        // A Firebird generator works outside transaction control: a value once drawn is not given
        // back by a rollback, so two runs at the same moment get different table names.
        valore = g.righe(QStringLiteral("SELECT GEN_ID(KWELCOUNTER, 1) FROM RDB$DATABASE")).front().value(0).toLongLong();
        tr.commit();
    }
    const auto [testate, righe] = NomiTabelleScheda(ctx->GetNumUser(), valore);
    plat::Transaction tr(&db);
    Esecutore x{db, tr};
    // CREATE TABLE fails on a name that exists, so leftovers go first. A failure here already
    // fills the error string, and then none of the steps below does any work.
    QString errore = elimina(x, {testate, righe});
    bool stampata = false;
    // Runs one step unless an earlier one failed. An exception ends the open transaction and
    // stores the step's message plus the error text, which blocks the steps after it.
    const auto passo = [&](const QString& messaggio, const std::function<void()>& lavoro) {
        if (!errore.isEmpty()) return;
        try {
            // The transaction may still be open from the first cleanup, when it found nothing to
            // drop, or closed by the commit of the step before.
            if (!tr.inTransaction()) tr.start();
            lavoro();
        } catch (const std::exception& e) {
            if (tr.inTransaction()) tr.forceEnd();
            errore = messaggio + testoDi(e);
        }
    };
    passo(QStringLiteral("Impossibile creare la tabella temporanea di stampa: ") + testate + QLatin1Char('\r'), [&] {
        // Both %1 marks take the same name, so the primary key constraint is named after its
        // table. The column order matters: the header insert below fills the columns by position.
        x.esegui(QStringLiteral("CREATE TABLE %1 (NPAGINA INTEGER NOT NULL, UNITALAVBARCODE VARCHAR(10), CLIENTECODICE "
                                "VARCHAR(10), CLIENTERAGSOC VARCHAR(64), PRODOTTOCODICE VARCHAR(30), PRODOTTODESCRIZIONE "
                                "VARCHAR(50), COMPONENTECODICE VARCHAR(30), COMPONENTEDESCRIZIONE VARCHAR(50), "
                                "COMPONENTEQTADAPROD INTEGER, COMPONENTEIMMAGINE VARCHAR(128), NDOCUMENTO VARCHAR(12), "
                                "DATADOCUMENTO DATE, INFO1 DECIMAL(15,2), PRESENTECATENA SMALLINT, UNITALAVPSTKBARCODE "
                                "VARCHAR(12), TOTVERGHE INTEGER, CONSTRAINT %1_PK PRIMARY KEY (NPAGINA))")
                     .arg(checkedIdentifier(testate)));
        // Firebird makes a new table usable for data only after the commit of its creation, so
        // this cannot be merged with the filling step.
        tr.commit();
    });
    passo(QStringLiteral("Impossibile creare la tabella temporanea di stampa: ") + righe + QLatin1Char('\r'), [&] {
        x.esegui(QStringLiteral("CREATE TABLE %1 (NPAGINA INTEGER NOT NULL, NRIGA INTEGER NOT NULL, CATENACOMPCODICE "
                                "VARCHAR(30), CATENACOMPDESCRIZIONE VARCHAR(50), CATENALAVDESCRIZIONE VARCHAR(20), "
                                "CATENALAVBARCODE VARCHAR(12), CONSTRAINT %1_PK PRIMARY KEY (NPAGINA, NRIGA))")
                     .arg(checkedIdentifier(righe)));
        tr.commit();
    });
    passo(QStringLiteral("Errore interno durante la preparazione dei dati di stampa:\r"), [&] {
        const ParametriSql u{{QStringLiteral("U"), unita}};
        // The left join keeps the unit readable when its component is not in ANAMAG; the article
        // columns are then null and become empty strings.
        const auto unitaLetta = x.righe(QStringLiteral("SELECT A.COMPONENTE, COALESCE(A.PRESENTECATENA, 0), "
                                                       "COALESCE(A.QUANTITARICHIESTA, 0), E.CODICE, E.CODICE2, E.CODICE3, "
                                                       "E.CLASSIFICAZIONE1, E.CLASSIFICAZIONE2, E.CLASSIFICAZIONE3, "
                                                       "E.CLASSIFICAZIONE4, E.CLASSIFICAZIONE5, E.CLASSIFICAZIONE6, E.NOTE "
                                                       "FROM UNITALAV A LEFT JOIN ANAMAG E ON E.CODICE = A.COMPONENTE "
                                                       "WHERE A.CODICEUNITALAV = :U"),
                                        u);
        QString immagine;
        int catena = 0;
        qint64 quantita = 0;
        if (!unitaLetta.empty()) {
            const QVariantList& r = unitaLetta.front();
            catena = r.value(1).toInt();
            // The cast drops decimals: a requested quantity of 12.7 counts as 12 for the rods.
            quantita = qint64(r.value(2).toDouble());
            QStringList valori;
            // Columns 3 to 11 are the three codes followed by the six classifications, nine values
            // in that order; column 12 is the note. A change to the SELECT list must be carried
            // over here.
            for (int i = 3; i <= 11; ++i) valori << r.value(i).toString();
            immagine = lavorazioni::ImmagineComponente(modoImmagini, ctx->GetV(QStringLiteral("PercorsoImmagini")), valori,
                                                       r.value(12).toString());
        }
        const auto verga = x.righe(QStringLiteral("SELECT FIRST 1 COALESCE(C.INFO4, 0) FROM BARCODEUNICILAV A "
                                                  "JOIN LAVORAZ B ON B.CODICE = A.LAVORAZIONE "
                                                  "JOIN ANAMAG C ON C.CODICE = A.CODICEARTICOLO "
                                                  "WHERE A.IDUNITALAV = :U AND B.CLASSIFICAZIONE1 = 'TAGLVERG' AND "
                                                  "C.CLASSIFICAZIONE5 = 'GREZZ'"),
                                   u);
        // Without a matching cutting step the pieces are 0, the same value a null INFO4 gives, so
        // TotaleVerghe has to cope with 0.
        const qint64 pezzi = verga.empty() ? 0 : qint64(verga.front().value(0).toDouble());
        // INFO1 is free text and a plain cast would make the whole insert fail on a wrong value.
        // Only up to 13 digits with an optional one or two decimals are converted: "12,5" becomes
        // 12.50, while "abc" or "1,234" leaves the column null.
        x.esegui(QStringLiteral("INSERT INTO %1 SELECT 1, :UL, B.CODICECLIENTE, C.RAGSOC, A.ARTICOLO, D.DESCRIZIONE1, "
                                "A.COMPONENTE, E.DESCRIZIONE1, A.QUANTITARICHIESTA, :IMMAGINE, B.NDOCUMENTO, B.DATADOCUMENTO, "
                                "CASE WHEN TRIM(B.INFO1) SIMILAR TO '[0-9]{1,13}([.,][0-9]{1,2})?' THEN "
                                "CAST(REPLACE(TRIM(B.INFO1), ',', '.') AS DECIMAL(15,2)) END, COALESCE(A.PRESENTECATENA, 0), :PSTK, :VERGHE FROM UNITALAV A "
                                "LEFT JOIN ORDC B ON A.CODICEORDINE = B.ID LEFT JOIN CLIENTI C ON B.CODICECLIENTE = C.CODICE "
                                "LEFT JOIN ANAMAG D ON A.ARTICOLO = D.CODICE AND D.ESTENSIONE IS NULL "
                                "LEFT JOIN ANAMAG E ON A.COMPONENTE = E.CODICE AND E.ESTENSIONE IS NULL "
                                "WHERE A.CODICEUNITALAV = :U")
                     .arg(checkedIdentifier(testate)),
                 {{QStringLiteral("UL"), lavorazioni::BarcodeUnita(unita)},
                  {QStringLiteral("IMMAGINE"), immagine.isEmpty() ? QVariant() : QVariant(immagine)},
                  {QStringLiteral("PSTK"), lavorazioni::BarcodeUnitaPstk(unita)},
                  {QStringLiteral("VERGHE"), lavorazioni::TotaleVerghe(quantita, pezzi)},
                  {QStringLiteral("U"), unita}});
        // Only the flag value 1 prints the steps. They are read completely before the inserts
        // start and numbered from 1 in IDLAVORAZIONE order; descriptions are cut to 50 and 20
        // characters, the widths of their columns, since a longer text would fail the insert.
        if (catena == 1) {
            const auto passi = x.righe(QStringLiteral("SELECT A.ARTICOLOPRECEDENTE, B.DESCRIZIONE1, C.DESCRIZIONE, "
                                                      "A.BARCODELAVORAZIONE FROM BARCODEUNICILAV A LEFT JOIN ANAMAG B ON "
                                                      "A.ARTICOLOPRECEDENTE = B.CODICE AND B.ESTENSIONE IS NULL "
                                                      "LEFT JOIN LAVORAZ C ON A.LAVORAZIONE = C.CODICE "
                                                      "WHERE A.IDUNITALAV = :U ORDER BY A.IDLAVORAZIONE"),
                                       u);
            int n = 0;
            for (const QVariantList& p : passi)
                x.esegui(QStringLiteral("INSERT INTO %1 VALUES (1, :N, :C, :D, :L, :B)").arg(checkedIdentifier(righe)),
                         {{QStringLiteral("N"), ++n},
                          {QStringLiteral("C"), p.value(0)},
                          {QStringLiteral("D"), p.value(1).isNull() ? QVariant() : QVariant(p.value(1).toString().left(50))},
                          {QStringLiteral("L"), p.value(2).isNull() ? QVariant() : QVariant(p.value(2).toString().left(20))},
                          {QStringLiteral("B"), p.value(3)}});
        } else {
            // A unit without a chain still gets one line, with nothing but its key, so the header
            // has a row to go with it.
            x.esegui(QStringLiteral("INSERT INTO %1 (NPAGINA, NRIGA) VALUES (1, 1)").arg(checkedIdentifier(righe)));
        }
        // Other transactions see the rows only from this commit on, so it must come before the
        // library call.
        tr.commit();
    });
    if (errore.isEmpty()) {
        const QString stampante = ctx->ValoreTabX(QStringLiteral("StampanteEtichetteLanci"), true);
        const TMessaggiKwel m{TMessaggiKwel::TLibreria::Nessuno, TMessaggiKwel::TFunzione::Nessuno,
                              TMessaggiKwel::TErrore::ConTesto};
        stampata = LanciaShowKwel11UniFormD(ctx->GetNumUser(), RichiestaSchedaUnitaLav(ctx, testate, righe, interattiva, stampante), m);
    } else {
        Errore(errore);
    }
    // Runs after success and failure alike. Tables that were not created are skipped by the
    // existence check, so a run that failed halfway is cleared the same way.
    const QString caduta = elimina(x, {testate, righe});
    if (!caduta.isEmpty()) Errore(caduta);
    return stampata;
}

} // namespace warf
