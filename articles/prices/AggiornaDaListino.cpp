/*
 * Copies the purchase data of a supplier's price-list row onto an article in ANAMAG.
 * LeggiRigaAcquistoListino takes the values out of the list's current row, and
 * AggiornaAnagraficaDaListino reads the article as stored, asks for confirmation and builds one
 * UPDATE whose columns depend on what it read. Reading and writing share IBTransaction1, which is
 * started if needed and ended with retaining calls. Every refusal or failure returns false before
 * `riposiziona` is called.
 */
#include "articles/prices/AggiornaDaListino.h"

#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// Turns empty text into an invalid QVariant, so the column is written as NULL and not as an empty
// string. Only strings are tested for emptiness: a numeric 0 passes through as 0.
QVariant nullSeVuoto(const QVariant& v)
{
    if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty())) return QVariant();
    return v;
}

} // namespace

bool LeggiRigaAcquistoListino(plat::Dataset& m, TRigaAcquistoListino& r)
{
    if (!m.active() || m.isEmpty()) return false;
    // A column the list does not have gives the same null as a column without a value, so lists
    // with fewer columns can be read too.
    auto valore = [&m](const char* colonna) {
        plat::Field* f = m.findField(QString::fromLatin1(colonna));
        return f && !f->isNull() ? f->value() : QVariant();
    };
    r.CODICEFORN = valore("CODICEFORN");
    r.CODICEART2 = valore("CODICEART2");
    r.PRACQNETTO = valore("PRACQNETTO");
    r.PERCONERI = valore("PERCONERI");
    r.NETPIUONER = valore("NETPIUONER");
    r.PERCRICVEN = valore("PERCRICVEN");
    return true;
}

bool AggiornaAnagraficaDaListino(TDataModuleWarf* dm, qint64 idArticolo, const TRigaAcquistoListino* riga,
                                 const std::function<void()>& riposiziona)
{
    if (idArticolo <= 0) {
        plat::messageDlg(QStringLiteral("La tabella è vuota"), plat::MsgType::Warning, plat::mbOK);
        return false;
    }
    if (!riga) {
        plat::messageDlg(QStringLiteral("Nessun record selezionato"), plat::MsgType::Warning, plat::mbOK);
        return false;
    }
    TTabXForm* ctx = dm->Contesto();
    QString fornitore;
    double prezzoListino = 0;
    try {
        // Supplier and list price come from the table and not from the caller's list, which may be
        // older than the stored article.
        ctx->IBTransaction1.startIfNeeded();
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(q, QStringLiteral("SELECT FORNITORE,PREZZOLISTINOFORNITORE FROM ANAMAG WHERE ID=:ID"),
                          {{QStringLiteral("ID"), idArticolo}});
        q.open();
        // An ID that finds no row is reported like a missing article.
        if (q.eof()) {
            plat::messageDlg(QStringLiteral("La tabella è vuota"), plat::MsgType::Warning, plat::mbOK);
            return false;
        }
        fornitore = q.fieldByName(QStringLiteral("FORNITORE")).asString();
        prezzoListino = q.fieldByName(QStringLiteral("PREZZOLISTINOFORNITORE")).asFloat();
    } catch (const std::exception& e) {
        plat::messageDlg(TestoErrore(QStringLiteral("Errore interno durante l'aggiornamento dell'anagrafica"),
                                     QString::fromUtf8(e.what())),
                         plat::MsgType::Error, plat::mbOK);
        return false;
    }
    // The update overwrites the article's stored prices: Enter answers No.
    if (plat::messageDlg(QStringLiteral("Confermare aggiornamento articolo in anagrafica?"), plat::MsgType::Confirmation,
                         plat::mbYesNo, plat::mbNo) != plat::mrYes)
        return false;
    // A null supplier becomes empty text, so it equals an article whose supplier reads as empty
    // and the second question is not asked.
    const QString fornitoreRiga = riga->CODICEFORN.isNull() ? QString() : riga->CODICEFORN.toString();
    const bool cambiaFornitore = fornitoreRiga != fornitore;
    if (cambiaFornitore &&
        plat::messageDlg(QStringLiteral("Fornitore principale dell'articolo in anagrafica differente da quello attuale. "
                                        "Verrà aggiornato anche il fornitore proncipale. Proseguire?"),
                         plat::MsgType::Confirmation, plat::mbYesNo, plat::mbNo) != plat::mrYes)
        return false;

    // Each optional piece ends with a comma; the fixed part that follows starts with SCONTO2, so
    // the list of columns stays well formed with none, one or both pieces.
    QString sql = QStringLiteral("UPDATE ANAMAG SET ");
    ParametriSql p;
    // The list price is the divisor, so with 0 the stored SCONTO1 is left alone. With a list price
    // of 200 and a net price of 150 the discount is (200 - 150) * 100 / 200 = 25. A null net price
    // counts as 0 and gives 100.
    if (prezzoListino != 0) {
        const double netto = riga->PRACQNETTO.isNull() ? 0 : riga->PRACQNETTO.toDouble();
        sql += QStringLiteral("SCONTO1=:SCONTO1,");
        p.push_back({QStringLiteral("SCONTO1"), (prezzoListino - netto) * 100 / prezzoListino});
    }
    if (cambiaFornitore) {
        sql += QStringLiteral("FORNITORE=:FORNITORE,");
        p.push_back({QStringLiteral("FORNITORE"), nullSeVuoto(riga->CODICEFORN)});
    }
    sql += QStringLiteral("SCONTO2=0,SCONTO3=0,PREZZOACQUISTONETTO=:PRACQNETTO,PERCONERI=:PERCONERI,"
                          "NETTOPIUONERI=:NETPIUONER,PERCRICARICOVENDITA=:PERCRICVEN,CODICE2=:CODICEART2 WHERE ID=:ID");
    // Parameters are matched by name: each one pushed here needs its placeholder in the text
    // above, and the optional ones are pushed together with their piece.
    p.push_back({QStringLiteral("PRACQNETTO"), nullSeVuoto(riga->PRACQNETTO)});
    p.push_back({QStringLiteral("PERCONERI"), nullSeVuoto(riga->PERCONERI)});
    p.push_back({QStringLiteral("NETPIUONER"), nullSeVuoto(riga->NETPIUONER)});
    p.push_back({QStringLiteral("PERCRICVEN"), nullSeVuoto(riga->PERCRICVEN)});
    p.push_back({QStringLiteral("CODICEART2"), nullSeVuoto(riga->CODICEART2)});
    p.push_back({QStringLiteral("ID"), idArticolo});
    try {
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(st, sql, p);
        st.execQuery();
        // Retaining: the window's other lists on this transaction stay open.
        ctx->IBTransaction1.commitRetaining();
    } catch (const std::exception&) {
        // The statement is saved before the rollback, whose own failure is swallowed so that the
        // user still gets the message below.
        SalvaErroreSql(sql, p);
        try {
            ctx->IBTransaction1.rollbackRetaining();
        } catch (const std::exception&) {
        }
        plat::messageDlg(QStringLiteral("Errore interno durante l'aggiornamento dell'anagrafica"), plat::MsgType::Error,
                         plat::mbOK);
        return false;
    }
    // Runs after the commit, so a reopened list sees the new values, and before the message, so
    // they already stand behind it. An empty function is skipped, since calling it would throw.
    if (riposiziona) riposiziona();
    plat::messageDlg(QStringLiteral("Aggiornamento effettuato"), plat::MsgType::Information, plat::mbOK);
    return true;
}

} // namespace warf
