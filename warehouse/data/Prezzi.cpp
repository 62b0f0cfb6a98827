// Sale and public prices of the warehouse data module: the band price of a
// document row, the dated price histories (LISTSCDTNET), the re-pricing of
// an article from a new sale or supplier list price, and the workflows that
// keep histories and articles in step.
#include "warehouse/data/Prezzi.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTextStream>
#include <map>

#include "framework/context/TabXForm.h"
#include "framework/db/IstruzioneAlPrimoUso.h"
#include "framework/util/Testo.h"
#include "platform/db/IdleEnd.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/SupportoPrezzi.h"

namespace warf {

// ---------------------------------------------------------------- shared helpers

namespace prezzi {




// Reads a list number from text, ignoring blanks around it. False for an empty or non-numeric
// text; the history methods then give up before touching the database.
bool IdListino(const QString& testo, qint64& id)
{
    bool ok = false;
    id = testo.trimmed().toLongLong(&ok);
    return ok;
}

// An empty text is not an error: it yields `vuoto` and answers true. False is kept for a text that
// is there but is not a number, so callers can refuse it.
bool LeggiPrezzo(const QString& testo, double& valore, double vuoto)
{
    if (testo.trimmed().isEmpty()) {
        valore = vuoto;
        return true;
    }
    return plat::strToFloat(testo, valore);
}

// First column of the first row as text. An empty result can mean no row, a null or an empty
// value; exceptions pass to the caller.
QString PrimoValore(plat::Query& q)
{
    q.open();
    QString r;
    if (!q.eof()) r = q.field(0)->asString();
    q.close();
    return r;
}

} // namespace prezzi

using namespace prezzi;

namespace {

// The three price procedures PrezzoArticolo chooses from. The first two start from a price band,
// the third from the customer; the last two also take an agent.
const QString kPrezziDaListino = QStringLiteral("TROVAPREZZICONSCONTI");
const QString kPrezziAgente = QStringLiteral("TROVAPREZZICONSCONTIAGE");
const QString kPrezziPromo = QStringLiteral("TROVAPREZZICONSCONTIAGEPV");

// The rows of the list and article valid on :DATA.
const QString kRigheValide = QStringLiteral(
    " FROM LISTSCDTNET WHERE IDLISTSC = :IDLISTSC AND CODICEARTICOLO = :CODICE AND ESTCODICE = :ESTCODICE"
    " AND (DATAINIZIOVALIDITA IS NULL OR DATAINIZIOVALIDITA <= :DATA)"
    " AND (DATAFINEVALIDITA IS NULL OR DATAFINEVALIDITA >= :DATA)");

// The parameters shared by the statements on LISTSCDTNET; their names must match the placeholders
// in kRigheValide and in the statements below. The extension passes through EstCodice because this
// table is keyed on ESTCODICE, whereas ANAMAG is searched by the plain extension.
Parametri chiaveStorico(const QString& codice, const QString& estensione, qint64 lista)
{
    return {{QStringLiteral("IDLISTSC"), lista},
            {QStringLiteral("CODICE"), codice},
            {QStringLiteral("ESTCODICE"), EstCodice(estensione)}};
}

// The article rows a re-pricing reads and writes: code and extension, or
// code and no extension.
QString filtroArticolo(const QString& estensione)
{
    return estensione.isEmpty() ? QStringLiteral(" WHERE CODICE = :CODICE AND (ESTENSIONE IS NULL OR ESTENSIONE = '')")
                                : QStringLiteral(" WHERE CODICE = :CODICE AND ESTENSIONE = :ESTENSIONE");
}

// Goes with filtroArticolo and must be given the same extension: the ESTENSIONE parameter is added
// only when that filter contains its placeholder.
Parametri chiaveArticolo(const QString& codice, const QString& estensione)
{
    Parametri p{{QStringLiteral("CODICE"), codice}};
    if (!estensione.isEmpty()) p.push_back({QStringLiteral("ESTENSIONE"), estensione});
    return p;
}

// x less the discount s (percent), when s is above 0.
double menoSconto(double x, double s) { return s > 0 ? x * (100 - s) / 100 : x; }

// The cascade x less s1, s2, s3, each step taken only while the value
// before it is above 0; `altrimenti` when the cascade stops.
double cascata(double x, double s1, double s2, double s3, double altrimenti)
{
    // With x = 100 and discounts 10, 5 and 0 the steps are 90, 85.5 and 85.5. A first discount of
    // 100 gives 0 and so answers `altrimenti`. The result of the third step is returned without a
    // test. Writing !(x > 0) also stops on a value that is not a number.
    if (!(x > 0)) return altrimenti;
    const double x2 = menoSconto(x, s1);
    if (!(x2 > 0)) return altrimenti;
    const double x3 = menoSconto(x2, s2);
    if (!(x3 > 0)) return altrimenti;
    return menoSconto(x3, s3);
}

void erroreInterno(const QString& testo) { plat::messageDlg(testo, plat::MsgType::Error, plat::mbOK); }

// Runs a write on QueryAux1; on failure records the statement and answers
// false.
bool scrivi(plat::Query& q, TTabXForm* ctx, const QString& sql, const Parametri& par)
{
    try {
        // Joins the transaction already open, so several writes in a row stay together until
        // commitPrincipale. A failure here does not roll back the earlier ones.
        ctx->IBTransaction1.startIfNeeded();
        prepara(q, sql, par);
        q.execSQL();
        return true;
    } catch (const std::exception&) {
        // The query is shared by the whole module, so it must be closed before the next method
        // prepares it.
        q.close();
        SalvaErroreSql(sql, par);
        return false;
    }
}

// Commits but keeps the transaction context, so work on it can go on. No open transaction counts
// as success; a failed commit answers false and is left to the caller, without a rollback.
bool commitPrincipale(TTabXForm* ctx)
{
    try {
        if (ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.commitRetaining();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// What the history update does with a row that already starts today.
enum class RigaDiOggi { Chiedi, RiassegnaStorico, SovrascriviStorico, AssegnaNuovo, Pubblico, PubblicoSovrascrivi };

// `dataFine` is shown when closing the price in force fails, `inserimento` when the new price
// cannot be inserted, committed or overwritten.
struct Messaggi {
    QString dataFine, inserimento;
};

const Messaggi kMsgVendita{
    QStringLiteral("Errore interno durante il settaggio della data fine validità per il prezzo vendita in vigore"),
    QStringLiteral("Errore interno durante l'inserimento del prezzo vendita nel listino")};
const Messaggi kMsgPubblico{
    QStringLiteral("Errore interno durante il settaggio della data fine validità per il prezzo al pubblico in vigore"),
    QStringLiteral("Errore interno durante l'inserimento del prezzo al pubblico nel listino")};
const QString kMsgRiassegnazione = QStringLiteral("Errore interno durante la riassegnazione del prezzo vendita");

// Brings a new price into a dated history. If no row starts today, the row in force is ended
// yesterday and a new one starts today, up to the day before the next planned price. Take a row
// from 1 March without an end, another from 1 April, and today 10 March: the first ends on 9 March
// and the new one runs from 10 to 31 March. If a row already starts today there is no room for a
// second one, and `modo` decides between changing that row, changing the article, or leaving both
// alone.
bool aggiornaStorico(TDataModuleWarf& m, const QString& codice, const QString& estensione, const QString& lista,
                     const QString& prezzo, RigaDiOggi modo)
{
    const bool pubblico = modo == RigaDiOggi::Pubblico || modo == RigaDiOggi::PubblicoSovrascrivi;
    const Messaggi& msg = pubblico ? kMsgPubblico : kMsgVendita;
    const QDate oggi = QDate::currentDate();
    const QString testoOggi = plat::dateToStr(oggi);
    bool esito = true;

    QString inizio;
    // `inizio` comes back empty when no row is in force and also when the row in force has no
    // start date. Such an undated row is not closed below; the new one still prevails, because the
    // look-ups sort undated rows last.
    m.VerificaDataInizioValiditaListSc(codice, estensione, lista, oggi, inizio);
    if (inizio != testoOggi) {
        if (!inizio.isEmpty()) {
            // Validity includes both end days, so the old row must stop the day before the new one
            // starts. This has to come before the insert: the update touches every row valid today
            // and would end the new row as well.
            if (!m.SettaDataFineValiditaListSc(codice, estensione, lista, oggi, oggi.addDays(-1))) {
                erroreInterno(msg.dataFine);
                esito = false;
            }
        }
        if (!esito) return false;
        // Keeps the new row from running into a price already planned for a later date. Empty
        // means no later price, and the row stays open.
        QString fine;
        m.ProponiDataFineValiditaListSc(codice, estensione, lista, oggi, fine);
        // The commit is tried only after a successful insert, so the shortened end date of the old
        // row and the new row are committed together.
        if (!m.SettaPrezzoInListSc(codice, estensione, lista, prezzo, testoOggi, fine) || !commitPrincipale(m.Contesto())) {
            erroreInterno(msg.inserimento);
            return false;
        }
        return true;
    }

    // A price already starts today.
    const QString storico = plat::floatToStr(m.PrezzoDaListSc(codice, estensione, lista, oggi));
    // Changes today's row of the history and leaves the article as it is. The reverse holds for
    // `riassegna`, which writes the article and leaves the history.
    auto sovrascrivi = [&] {
        if (!m.ModificaPrezzoInListSc(codice, estensione, lista, prezzo, oggi)) {
            erroreInterno(msg.inserimento);
            esito = false;
        }
    };
    auto riassegna = [&](const QString& p) {
        if (!m.RiassegnaPrezzoVendita(codice, estensione, p)) {
            erroreInterno(kMsgRiassegnazione);
            esito = false;
        }
    };
    // Reached only when a row starts today. The modes differ in which side gives way: the history
    // takes the new price, the article goes back to the history's price, or the article takes the
    // new price while the history keeps its own.
    switch (modo) {
    case RigaDiOggi::Chiedi: {
        const int r = plat::messageDlg(QStringLiteral("Nel listino è già presente il prezzo vendita ") + storico +
                                           QStringLiteral(" con data inizio validità ") + testoOggi +
                                           QStringLiteral(". Confermi cambio prezzo?"),
                                       plat::MsgType::Warning, plat::mbYesNo);
        // A refusal is not a plain cancel: the article is set back to the price found in the
        // history, so that the two agree.
        if (r == plat::mrYes)
            sovrascrivi();
        else
            riassegna(storico);
        break;
    }
    case RigaDiOggi::RiassegnaStorico: riassegna(storico); break;
    case RigaDiOggi::SovrascriviStorico: sovrascrivi(); break;
    // The article gets the new price, not the one in the history.
    case RigaDiOggi::AssegnaNuovo: riassegna(prezzo); break;
    case RigaDiOggi::PubblicoSovrascrivi: sovrascrivi(); break;
    // Leaves today's public price as it is and still reports success.
    case RigaDiOggi::Pubblico: break;
    }
    if (esito) commitPrincipale(m.Contesto());
    return esito;
}

// Says which price of the article follows the history: Vendita the sale price, Pubbl the
// supplier's list price, Pubblico none. The last two names are close but behave differently.
enum class Sinc { Vendita, Pubbl, Pubblico };

// Aligns an article and its history in one direction or the other. Without a price in the history,
// the article's price becomes a row starting today. With one, the history prevails and the article
// is re-priced when it differs, except for Pubblico, which just fills an empty history.
bool sincronizza(TDataModuleWarf& m, const QString& codice, const QString& estensione, const QString& prezzoArticolo,
                 const QString& lista, bool commit, Sinc tipo)
{
    const QDate oggi = QDate::currentDate();
    bool esito = true;
    const double storico = m.PrezzoDaListSc(codice, estensione, lista, oggi);
    const QString testoStorico = plat::floatToStr(storico);
    // Zero stands for "no price". PrezzoDaListSc gives the same 0 for a missing row, an unreadable
    // list number and a failed read.
    if (testoStorico == QLatin1String("0")) {
        QString fine;
        m.ProponiDataFineValiditaListSc(codice, estensione, lista, oggi, fine);
        double p = 0;
        // A missing, unreadable or practically zero price is not worth a row: nothing is written
        // and the result stays true.
        if (!prezzoArticolo.trimmed().isEmpty() && plat::strToFloat(prezzoArticolo, p) && p > 0.0000001)
            esito = m.SettaPrezzoInListSc(codice, estensione, lista, prezzoArticolo, plat::dateToStr(oggi), fine);
    } else if (tipo != Sinc::Pubblico) {
        // The history's price wins over a different one of the article.
        double p = 0;
        // An article price that cannot be read counts as different and is replaced. With 12.5 in
        // the history and "12.5" on the article, nothing is written.
        const bool uguale = plat::strToFloat(prezzoArticolo, p) && p == storico;
        if (!uguale)
            esito = tipo == Sinc::Vendita ? m.RiassegnaPrezzoVendita(codice, estensione, testoStorico)
                                          : m.RiassegnaPrezzoListinoForn(codice, estensione, testoStorico);
    }
    // Without `commit` the changes stay in IBTransaction1, so a caller that aligns many articles
    // can commit them once.
    if (esito && commit) esito = commitPrincipale(m.Contesto());
    return esito;
}

} // namespace

// ---------------------------------------------------------------- band price

bool TDataModuleWarf::PrezzoArticolo(const QString& cliente, const QString& data, const QString& quantita,
                                     const QString& agente, TArticolo& articolo, const TMemoLetture& memo)
{
    // The free-goods fields are reset before the first possible return, so a record reused from
    // another row does not keep an old gift. Price and discounts are left alone until everything
    // has been read.
    articolo.OmaSoglia = -1;
    articolo.OmaQuantita = -1;
    articolo.OmaMultipli = -1;
    articolo.OmaCodice.clear();
    articolo.OmaEstensione.clear();

    // Without a memory given by the caller each value is read directly. The key must name
    // everything the value depends on; the prefixes "TABX " and "CLIENTI.TIPOPREZZO " keep
    // settings and customers apart.
    const auto ricorda = [&memo](const QString& chiave, const std::function<QString()>& leggi) {
        return memo ? memo(chiave, leggi) : leggi();
    };
    const auto impostazione = [&](const QString& nome) {
        return ricorda(QStringLiteral("TABX ") + nome, [&] { return ValoreTabX(nome, false); });
    };
    // With bands switched off, or without a customer, the answer is false and the caller's price
    // stays in the record.
    if (impostazione(QStringLiteral("DocAbilitaFasce")) != QLatin1String("1")) return false;
    if (cliente.trimmed().isEmpty()) return false;

    double qta = 0;
    // An unreadable or zero quantity counts as one piece. A negative one is passed on to the
    // procedure.
    if (!plat::strToFloat(quantita, qta) || qta == 0) qta = 1;
    // The date goes to the procedure as a date: a "dd/MM/yyyy" text would
    // be read by the engine as month first.
    QDate giorno;
    // An empty date means today, while a date that cannot be read ends the search instead of being
    // replaced.
    if (data.trimmed().isEmpty())
        giorno = QDate::currentDate();
    else if (!plat::strToDate(data, giorno))
        return false;

    // The look-ups and the procedure read what is committed now through the
    // archive's read-only transaction, which needs no restart; a procedure
    // that writes fails there, and from then on runs in the module's own
    // transaction, restarted before each call.
    TTabXForm* ctx = Contesto();
    // Fixed for this call: true while no failure of the procedure has yet moved the module to its
    // own transaction.
    const bool inLettura = !proceduraScrive_;
    // True only while the price procedure is executing. The handler uses it to tell a failure of
    // the procedure from one of the look-ups around it.
    bool inProcedura = false;
    // Declared outside the try so that the handler can close it.
    plat::Statement* proc = nullptr;
    try {
        plat::Transaction& tr = inLettura ? ctx->IBDatabase1.readTransaction() : Transazione2;
        if (!inLettura) Transazione2.restart();

        // Band of the customer, else of the invoice holder.
        plat::Statement& cliQ =
            IstruzioneAlPrimoUso(stFasciaCliente_, ctx->IBDatabase1, tr,
                                 QStringLiteral("SELECT TIPOPREZZO, INTESTATARIOFATTURA FROM CLIENTI WHERE CODICE = :CODICE"));
        // Leaves `tipo` and `titolare` as they were when the customer does not exist, which is why
        // the caller tests for an empty band afterwards.
        auto leggiCliente = [&](const QString& codice, QString& tipo, QString* titolare) {
            cliQ.setParam(QStringLiteral("CODICE"), codice);
            cliQ.execQuery();
            if (!cliQ.eof()) {
                tipo = cliQ.field(0).asString().trimmed();
                if (titolare) *titolare = cliQ.field(1).asString().trimmed();
            }
            cliQ.close();
        };
        // The customer's own band comes first. When it is empty or "0", the invoice holder's band
        // is used: a customer with "0" and a holder with "3" gives "3". If the holder has none
        // either, "0" remains. Just one step is followed; the holder's own holder is not looked
        // at. The result is remembered by customer code, with the fallback already applied.
        const QString fascia = ricorda(QStringLiteral("CLIENTI.TIPOPREZZO ") + cliente, [&] {
            QString fascia, intestatario;
            leggiCliente(cliente, fascia, &intestatario);
            if (fascia.isEmpty()) fascia = QStringLiteral("0");
            if (fascia == QLatin1String("0") && !intestatario.isEmpty()) {
                QString f;
                leggiCliente(intestatario, f, nullptr);
                if (!f.isEmpty()) fascia = f;
            }
            return fascia;
        });

        // The procedure: the agent variants when the archive has them. What
        // the catalogue said of a procedure that is there is kept for the
        // module's life; one not found yet is looked for again next time.
        if (!conAgente_) {
            plat::Statement& procQ = IstruzioneAlPrimoUso(
                stProcedura_, ctx->IBDatabase1, tr,
                QStringLiteral("SELECT RDB$PROCEDURE_NAME FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = :NOME"));
            // The catalogue is asked about the agent procedure alone. Whether the promo variant
            // exists shows up later, when its parameter list is read.
            procQ.setParam(QStringLiteral("NOME"), kPrezziAgente);
            procQ.execQuery();
            conAgente_ = !procQ.eof() && !procQ.field(0).asString().trimmed().isEmpty();
            procQ.close();
        }
        const bool conAgente = conAgente_;
        // The plain list procedure serves archives without the agent one. With it, the setting
        // DocAbilitaFascePromoVeloci picks the promo variant.
        QString procedura = kPrezziDaListino;
        if (conAgente)
            procedura = impostazione(QStringLiteral("DocAbilitaFascePromoVeloci")) == QLatin1String("1") ? kPrezziPromo
                                                                                                          : kPrezziAgente;

        // Its parameters as it declares them: inputs by name, outputs read
        // only when declared.
        ParametriProcedura& dichiarati = parametriProcedure_[procedura];
        // An empty set of outputs means the declaration was not read yet or the procedure was not
        // found, so it is asked for again. The inputs are cleared first because an interrupted
        // earlier attempt may have left some, and repeated names would shift the arguments.
        if (dichiarati.uscite.isEmpty()) {
            dichiarati.ingressi.clear();
            plat::Statement& parQ = IstruzioneAlPrimoUso(
                stParametriProcedura_, ctx->IBDatabase1, tr,
                QStringLiteral("SELECT RDB$PARAMETER_NAME, RDB$PARAMETER_TYPE FROM RDB$PROCEDURE_PARAMETERS "
                               "WHERE RDB$PROCEDURE_NAME = :NOME ORDER BY RDB$PARAMETER_TYPE, RDB$PARAMETER_NUMBER"));
            parQ.setParam(QStringLiteral("NOME"), procedura);
            for (parQ.execQuery(); !parQ.eof(); parQ.next()) {
                // Catalogue names can come padded with blanks, so they are trimmed and upper-cased
                // to match the literal names used below.
                const QString nome = parQ.field(0).asString().trimmed().toUpper();
                // In Firebird's catalogue type 0 is an input and 1 an output. The order by
                // parameter number matters for the inputs, which are passed by position.
                if (parQ.field(1).asInteger() == 0)
                    dichiarati.ingressi << nome;
                else
                    dichiarati.uscite.insert(nome);
            }
            parQ.close();
        }
        const QStringList& ingressi = dichiarati.ingressi;
        const QSet<QString>& uscite = dichiarati.uscite;
        if (uscite.isEmpty()) return false;   // no such procedure

        // Every value this method can supply, under the name a procedure may declare for it. The
        // promo variant gets the customer and finds the band itself; the other two get the band
        // found above.
        std::map<QString, QVariant> valori;
        if (procedura == kPrezziPromo)
            valori[QStringLiteral("CLIENTE")] = cliente;
        else
            valori[QStringLiteral("FASCIA")] = fascia;
        valori[QStringLiteral("ARTICOLO")] = articolo.Codice;
        valori[QStringLiteral("ESTENSIONE")] = EstCodice(articolo.Estensione);
        valori[QStringLiteral("QUANTITA")] = qta;
        valori[QStringLiteral("DATA")] = giorno;
        // -1 stands for "no agent"; the agent procedure declared below answers it with a
        // commission of 0.
        if (conAgente)
            valori[QStringLiteral("AGENTE")] = agente.trimmed().isEmpty() ? QVariant(qint64(-1)) : QVariant(agente);

        QStringList segnaposti;
        Parametri par;
        // Builds the call from the declared inputs and not from a fixed list, so their order can
        // differ between archives. Five inputs give (:P0, :P1, :P2, :P3, :P4), with FASCIA in P0
        // if it is declared first. An input whose name is not in `valori` is passed as null.
        for (int i = 0; i < ingressi.size(); ++i) {
            const QString nome = QStringLiteral("P%1").arg(i);
            segnaposti << QLatin1Char(':') + nome;
            const auto it = valori.find(ingressi[i]);
            par.push_back({nome, it == valori.end() ? QVariant() : it->second});
        }
        QString sql = QStringLiteral("EXECUTE PROCEDURE ") + procedura;
        if (!segnaposti.isEmpty()) sql += QLatin1Char('(') + segnaposti.join(QStringLiteral(", ")) + QLatin1Char(')');
        // The text depends on the procedure and on the number of inputs, not on the values, so it
        // is the same for row after row and can serve as the key for the statement.
        proc = &IstruzionePerTesto(istruzioni_, ctx->IBDatabase1, tr, sql);
        prepara(*proc, sql, par);
        plat::setReadOnly(*proc);   // a price band's procedure only computes
        // The flag encloses the execution alone. An error while preparing, or while reading the
        // results, must not be taken for a procedure that writes.
        inProcedura = true;
        proc->execQuery();
        inProcedura = false;

        // Prices, discounts and commission are all rounded to the module's `Decimali` before they
        // reach the record.
        auto numero = [&](const char* nome) {
            return Arrotonda(Decimali, proc->fieldByName(QString::fromLatin1(nome)).asFloat());
        };
        // PREZZONETTO is taken together with the three discounts, not PREZZOSCONTATO: in the
        // procedure below the first is the price before the discounts, and using the second would
        // apply them twice.
        const double prezzo = numero("PREZZONETTO");
        const double s1 = numero("SCONTOUNO"), s2 = numero("SCONTODUE"), s3 = numero("SCONTOTRE");
        const double provvigione = numero("PROVVIGIONE");

        // Free goods, each only when the procedure declares it and gave a
        // value.
        auto opzionale = [&](const char* nome, QString& testo) {
            // The set of declared outputs is checked before the field is asked for, so an archive
            // whose procedure has no free goods goes through the same code.
            const QString n = QString::fromLatin1(nome);
            if (!uscite.contains(n)) return false;
            const plat::Value v = proc->fieldByName(n);
            if (v.isNull()) return false;
            testo = v.asString().trimmed();
            return !testo.isEmpty();
        };
        QString t;
        // -1 and empty texts mean "no gift". For the three numbers `t` serves just to test for a
        // value; the field is then read again as an integer.
        int omaSoglia = -1, omaQuantita = -1, omaMultipli = -1;
        QString omaCodice, omaEstensione;
        if (opzionale("OMA_SOGLIA", t)) omaSoglia = proc->fieldByName(QStringLiteral("OMA_SOGLIA")).asInteger();
        if (opzionale("OMA_CODICE", t)) omaCodice = t;
        if (opzionale("OMA_ESTENSIONE", t)) omaEstensione = t;
        if (opzionale("OMA_QUANTITA", t)) omaQuantita = proc->fieldByName(QStringLiteral("OMA_QUANTITA")).asInteger();
        if (opzionale("OMA_MULTIPLI", t)) omaMultipli = proc->fieldByName(QStringLiteral("OMA_MULTIPLI")).asInteger();
        proc->close();

        // Everything read: only now the record changes.
        articolo.PrezzoVendita = prezzo;
        articolo.Sconto1 = s1;
        articolo.Sconto2 = s2;
        articolo.Sconto3 = s3;
        articolo.Provvigione = provvigione;
        articolo.OmaSoglia = omaSoglia;
        articolo.OmaCodice = omaCodice;
        articolo.OmaEstensione = omaEstensione;
        articolo.OmaQuantita = omaQuantita;
        articolo.OmaMultipli = omaMultipli;
        return true;
    } catch (const std::exception&) {
        // The statements are kept for later calls, so those left open by the failure are closed
        // here before any retry.
        if (proc) proc->close();
        for (auto* st : {stFasciaCliente_.get(), stProcedura_.get(), stParametriProcedura_.get()})
            if (st) st->close();
        // A second attempt makes sense only if the procedure itself failed in the read-only
        // transaction. A failed look-up, or a failure in the module's own transaction, ends here
        // with false.
        if (!inLettura || !inProcedura) return false;
        // Stays set for later calls too. The repeated call finds inLettura false, so it cannot
        // come back here a second time, and it starts from a record whose price fields are still
        // untouched.
        proceduraScrive_ = true;
        return PrezzoArticolo(cliente, data, quantita, agente, articolo, memo);
    }
}

// ---------------------------------------------------------------- history rows

double TDataModuleWarf::PrezzoDaListSc(const QString& codice, const QString& estensione, const QString& idListino,
                                       const QDate& data)
{
    // 0 is the answer for an unreadable list, an invalid date, no valid row and a failed read
    // alike, so callers cannot tell these cases apart.
    qint64 lista = 0;
    if (!IdListino(idListino, lista) || !data.isValid()) return 0;
    try {
        Contesto()->IBTransaction1.startIfNeeded();
        Parametri par = chiaveStorico(codice, estensione, lista);
        par.push_back({QStringLiteral("DATA"), data});
        // Of several valid rows the one that started last wins, and a row without a start date
        // counts only when no dated one is valid. With an undated row at 10 and one at 12 that
        // started last month, the price is 12.
        prepara(QueryAux1, QStringLiteral("SELECT FIRST 1 PREZZO") + kRigheValide +
                               QStringLiteral(" ORDER BY DATAINIZIOVALIDITA DESC NULLS LAST"),
                par);
        QueryAux1.open();
        const double p = QueryAux1.eof() ? 0 : QueryAux1.field(0)->asFloat();
        QueryAux1.close();
        return p;
    } catch (const std::exception&) {
        QueryAux1.close();
        return 0;
    }
}

void TDataModuleWarf::VerificaDataInizioValiditaListSc(const QString& codice, const QString& estensione,
                                                       const QString& idListino, const QDate& data, QString& inizio)
{
    inizio.clear();
    qint64 lista = 0;
    if (!IdListino(idListino, lista) || !data.isValid()) return;
    try {
        Contesto()->IBTransaction1.startIfNeeded();
        Parametri par = chiaveStorico(codice, estensione, lista);
        par.push_back({QStringLiteral("DATA"), data});
        // Same filter and order as PrezzoDaListSc, so that the start date belongs to the row whose
        // price that method returns. The two have to change together.
        prepara(QueryAux1, QStringLiteral("SELECT FIRST 1 DATAINIZIOVALIDITA") + kRigheValide +
                               QStringLiteral(" ORDER BY DATAINIZIOVALIDITA DESC NULLS LAST"),
                par);
        QueryAux1.open();
        // A null start gives an empty text, the same as no row at all.
        if (!QueryAux1.eof() && !QueryAux1.field(0)->isNull()) inizio = plat::dateToStr(QueryAux1.field(0)->asDate());
        QueryAux1.close();
    } catch (const std::exception&) {
        QueryAux1.close();
        inizio.clear();
    }
}

void TDataModuleWarf::ProponiDataFineValiditaListSc(const QString& codice, const QString& estensione,
                                                    const QString& idListino, const QDate& data, QString& fine)
{
    fine.clear();
    qint64 lista = 0;
    if (!IdListino(idListino, lista) || !data.isValid()) return;
    try {
        Contesto()->IBTransaction1.startIfNeeded();
        Parametri par = chiaveStorico(codice, estensione, lista);
        par.push_back({QStringLiteral("DATA"), data});
        // Looks for starts strictly after `data`, so a row that begins on that very day is not
        // taken as the next one.
        prepara(QueryAux1,
                QStringLiteral("SELECT MIN(DATAINIZIOVALIDITA) FROM LISTSCDTNET WHERE IDLISTSC = :IDLISTSC "
                               "AND CODICEARTICOLO = :CODICE AND ESTCODICE = :ESTCODICE AND DATAINIZIOVALIDITA > :DATA"),
                par);
        QueryAux1.open();
        // MIN without a match still returns one row, holding a null, so the null test is the one
        // that recognises "no later price". If the next price starts on the 15th, the proposed end
        // is the 14th.
        if (!QueryAux1.eof() && !QueryAux1.field(0)->isNull())
            fine = plat::dateToStr(QueryAux1.field(0)->asDate().addDays(-1));
        QueryAux1.close();
    } catch (const std::exception&) {
        QueryAux1.close();
        fine.clear();
    }
}

bool TDataModuleWarf::SettaPrezzoInListSc(const QString& codice, const QString& estensione, const QString& idListino,
                                          const QString& prezzo, const QString& inizio, const QString& fine)
{
    qint64 lista = 0;
    double valore = 0;
    QDate dInizio, dFine;
    // Every text is checked before the write, so an unreadable number or date leaves the history
    // untouched. An empty date is allowed and becomes a null, meaning no limit on that side.
    if (!IdListino(idListino, lista) || !LeggiPrezzo(prezzo, valore)) return false;
    if (!inizio.trimmed().isEmpty() && !plat::strToDate(inizio, dInizio)) return false;
    if (!fine.trimmed().isEmpty() && !plat::strToDate(fine, dFine)) return false;
    Parametri par = chiaveStorico(codice, estensione, lista);
    par.push_back({QStringLiteral("PREZZO"), valore});
    par.push_back({QStringLiteral("INIZIO"), dInizio.isValid() ? QVariant(dInizio) : QVariant()});
    par.push_back({QStringLiteral("FINE"), dFine.isValid() ? QVariant(dFine) : QVariant()});
    // Inserts without looking for rows that overlap: the caller closes the previous one first. The
    // quantity step is 0, so the price holds from the first piece on.
    return scrivi(QueryAux1, Contesto(),
                  QStringLiteral("INSERT INTO LISTSCDTNET (IDLISTSC, CODICEARTICOLO, ESTCODICE, PREZZO, "
                                 "DATAINIZIOVALIDITA, DATAFINEVALIDITA, QUANTITASCAGLIONE) "
                                 "VALUES (:IDLISTSC, :CODICE, :ESTCODICE, :PREZZO, :INIZIO, :FINE, 0)"),
                  par);
}

bool TDataModuleWarf::SettaDataFineValiditaListSc(const QString& codice, const QString& estensione,
                                                  const QString& idListino, const QDate& data, const QDate& fine)
{
    qint64 lista = 0;
    if (!IdListino(idListino, lista) || !data.isValid()) return false;
    Parametri par = chiaveStorico(codice, estensione, lista);
    par.push_back({QStringLiteral("DATA"), data});
    par.push_back({QStringLiteral("FINE"), fine.isValid() ? QVariant(fine) : QVariant()});
    // Ends every row valid on `data`, not just the one whose price is in force. An update that
    // matches no row still counts as success. A null `fine` would open the rows again.
    return scrivi(QueryAux1, Contesto(),
                  QStringLiteral("UPDATE LISTSCDTNET SET DATAFINEVALIDITA = :FINE WHERE IDLISTSC = :IDLISTSC "
                                 "AND CODICEARTICOLO = :CODICE AND ESTCODICE = :ESTCODICE "
                                 "AND (DATAINIZIOVALIDITA IS NULL OR DATAINIZIOVALIDITA <= :DATA) "
                                 "AND (DATAFINEVALIDITA IS NULL OR DATAFINEVALIDITA >= :DATA)"),
                  par);
}

bool TDataModuleWarf::ModificaPrezzoInListSc(const QString& codice, const QString& estensione, const QString& idListino,
                                             const QString& prezzo, const QDate& inizio)
{
    qint64 lista = 0;
    double valore = 0;
    if (!IdListino(idListino, lista) || !inizio.isValid() || !LeggiPrezzo(prezzo, valore)) return false;
    Parametri par = chiaveStorico(codice, estensione, lista);
    par.push_back({QStringLiteral("INIZIO"), inizio});
    // The row is found by its exact start date, so rows without one are not matched. The two
    // statements below share this filter.
    const QString filtro = QStringLiteral(" WHERE IDLISTSC = :IDLISTSC AND CODICEARTICOLO = :CODICE "
                                          "AND ESTCODICE = :ESTCODICE AND DATAINIZIOVALIDITA = :INIZIO");
    // No price, or a price of zero, takes the row away.
    if (valore == 0) return scrivi(QueryAux1, Contesto(), QStringLiteral("DELETE FROM LISTSCDTNET") + filtro, par);
    // Added only now because the DELETE above has no such placeholder.
    par.push_back({QStringLiteral("PREZZO"), valore});
    return scrivi(QueryAux1, Contesto(), QStringLiteral("UPDATE LISTSCDTNET SET PREZZO = :PREZZO") + filtro, par);
}

// ---------------------------------------------------------------- re-pricing of the article

bool TDataModuleWarf::RiassegnaPrezzoVendita(const QString& codice, const QString& estensione, const QString& prezzo)
{
    // Sets a sale price and derives the markup from it, keeping the cost: with a cost of 20 and a
    // price of 30 the markup becomes 50 percent. A text that is not a number counts as 0. Nothing
    // is committed here; that is left to the caller.
    double valore = 0;
    if (!plat::strToFloat(prezzo, valore)) valore = 0;
    const Parametri chiave = chiaveArticolo(codice, estensione);
    // The new price stands in for the cost when the article has none or it cannot be read. The
    // markup is then 0, and this value is also written as NETTOPIUONERI.
    double costo = valore;
    try {
        Contesto()->IBTransaction1.startIfNeeded();
        prepara(QueryAux1, QStringLiteral("SELECT NETTOPIUONERI FROM ANAMAG") + filtroArticolo(estensione), chiave);
        QueryAux1.open();
        if (!QueryAux1.eof() && !QueryAux1.field(0)->isNull()) costo = QueryAux1.field(0)->asFloat();
        QueryAux1.close();
    } catch (const std::exception&) {
        QueryAux1.close();
        costo = valore;
    }
    // Avoids dividing by a cost of zero or nearly zero; the markup is then recorded as 0.
    const double ricarico = costo <= 0.0000001 ? 0 : (valore - costo) * 100 / costo;
    Parametri par = chiave;
    par.push_back({QStringLiteral("COSTO"), costo});
    par.push_back({QStringLiteral("RICARICO"), ricarico});
    par.push_back({QStringLiteral("PREZZO"), valore});
    return scrivi(QueryAux1, Contesto(),
                  QStringLiteral("UPDATE ANAMAG SET NETTOPIUONERI = :COSTO, PERCRICARICOVENDITA = :RICARICO, "
                                 "PREZZOVENDITA = :PREZZO") +
                      filtroArticolo(estensione),
                  par);
}

bool TDataModuleWarf::RiassegnaPrezzoListinoForn(const QString& codice, const QString& estensione, const QString& prezzo)
{
    // Recalculates an article from a new supplier list price: purchase discounts give the net
    // price, charges give the cost, and from there comes the sale price. The updates are separate
    // statements in the same transaction; when one fails the later ones are still tried and the
    // answer is false. The commit is left to the caller.
    double listino = 0;
    if (!plat::strToFloat(prezzo, listino)) listino = 0;
    const Parametri chiave = chiaveArticolo(codice, estensione);
    const QString filtro = filtroArticolo(estensione);
    TTabXForm* ctx = Contesto();

    // All zero unless the article is read below, so a missing article or a failed read goes on
    // with no discounts, no charges and no markup.
    double ricarico = 0, sc1 = 0, sc2 = 0, sc3 = 0, netto = 0, oneri = 0, costo = 0, vendita = 0;
    try {
        ctx->IBTransaction1.startIfNeeded();
        prepara(QueryAux1,
                QStringLiteral("SELECT PERCRICARICOVENDITA, SCONTO1, SCONTO2, SCONTO3, PREZZOACQUISTONETTO, PERCONERI, "
                               "NETTOPIUONERI, PREZZOVENDITA FROM ANAMAG") +
                    filtro,
                chiave);
        QueryAux1.open();
        if (!QueryAux1.eof()) {
            // The pointers follow the order of the columns in the SELECT; a column added or moved
            // there must be matched here. Nulls are read through asFloat like any other value.
            double* campi[] = {&ricarico, &sc1, &sc2, &sc3, &netto, &oneri, &costo, &vendita};
            for (int i = 0; i < 8; ++i) *campi[i] = QueryAux1.field(i)->asFloat();
        }
        QueryAux1.close();
    } catch (const std::exception&) {
        QueryAux1.close();
    }

    bool esito = true;
    // With a list price of 100 and discounts 10, 5 and 0 the net price is 85.5; charges of 4
    // percent bring the cost to 88.92. If the cascade stops, the previous net price is kept. If
    // the net price is not above 0, the previous cost stays too.
    netto = cascata(listino, sc1, sc2, sc3, netto);
    if (netto > 0) costo = oneri > 0 ? netto * (100 + oneri) / 100 : netto;
    {
        Parametri par = chiave;
        par.push_back({QStringLiteral("LISTINO"), listino});
        par.push_back({QStringLiteral("COSTO"), costo});
        par.push_back({QStringLiteral("NETTO"), netto});
        if (!scrivi(QueryAux1, ctx,
                    QStringLiteral("UPDATE ANAMAG SET PREZZOLISTINOFORNITORE = :LISTINO, NETTOPIUONERI = :COSTO, "
                                   "PREZZOACQUISTONETTO = :NETTO") +
                        filtro,
                    par))
            esito = false;
    }

    // The discounts of the base band give the sale price from the list
    // price.
    double d1 = 0, d2 = 0, d3 = 0;
    // A setting that cannot be read is treated like an empty one: no base band, hence no sale
    // discounts.
    const QString fascia = [&] {
        try {
            return ctx->ValoreTabX(QStringLiteral("IDFasciaScoBase"), false).trimmed();
        } catch (const std::exception&) {
            return QString();
        }
    }();
    if (!fascia.isEmpty()) {
        try {
            // Asks for one piece at today's date. The procedure is read with a SELECT here and run
            // with EXECUTE PROCEDURE in PrezzoArticolo, so it has to work both ways.
            prepara(QueryAux1,
                    QStringLiteral("SELECT PREZZOSCONTATO, SCONTOUNO, SCONTODUE, SCONTOTRE FROM TROVAPREZZICONSCONTI"
                                   "(:FASCIA, :ARTICOLO, :ESTENSIONE, 1, :DATA)"),
                    {{QStringLiteral("FASCIA"), fascia},
                     {QStringLiteral("ARTICOLO"), codice},
                     {QStringLiteral("ESTENSIONE"), EstCodice(estensione)},
                     {QStringLiteral("DATA"), QDate::currentDate()}});
            QueryAux1.open();
            // PREZZOSCONTATO is -1 when the band has neither a list price nor a discount condition
            // for the article; its discounts are then ignored.
            if (!QueryAux1.eof() && QueryAux1.field(0)->asFloat() != -1) {
                d1 = QueryAux1.field(1)->asFloat();
                d2 = QueryAux1.field(2)->asFloat();
                d3 = QueryAux1.field(3)->asFloat();
            }
            QueryAux1.close();
        } catch (const std::exception&) {
            QueryAux1.close();
            // Clears all three, since the failure may have come after some of them were read.
            d1 = d2 = d3 = 0;
        }
    }

    if (d1 > 0 || d2 > 0 || d3 > 0) {
        // With band discounts the sale price follows the supplier's list price, and the markup is
        // adjusted to it: 100 less 20 gives 80, which on a cost of 50 is a markup of 60 percent.
        // In the other branch the markup is kept and the price follows the cost.
        vendita = cascata(listino, d1, d2, d3, vendita);
        if (costo > 0) {
            const double nuovoRicarico = (vendita - costo) * 100 / costo;
            // Spares an update when the markup comes out unchanged.
            if (nuovoRicarico != ricarico) {
                Parametri par = chiave;
                par.push_back({QStringLiteral("RICARICO"), nuovoRicarico});
                if (!scrivi(QueryAux1, ctx, QStringLiteral("UPDATE ANAMAG SET PERCRICARICOVENDITA = :RICARICO") + filtro, par))
                    esito = false;
            }
        }
    } else if (costo > 0) {
        // A cost of 88.92 with a markup of 50 gives 133.38. Without a markup above 0 the article
        // is sold at cost.
        vendita = ricarico > 0 ? costo * (100 + ricarico) / 100 : costo;
    }
    // Written in every case. When neither branch above changed it, this is the price read at the
    // start.
    Parametri par = chiave;
    par.push_back({QStringLiteral("PREZZO"), vendita});
    if (!scrivi(QueryAux1, ctx, QStringLiteral("UPDATE ANAMAG SET PREZZOVENDITA = :PREZZO") + filtro, par)) esito = false;
    return esito;
}

// ---------------------------------------------------------------- history workflows

bool TDataModuleWarf::AggiornaStoricoPrezziVendita(const QString& codice, const QString& estensione,
                                                   const QString& idListino, const QString& prezzo, bool chiedi)
{
    // `chiedi` matters only when a price already starts today. Without the question the history
    // prevails, the given price is dropped and the article goes back to the history's price.
    return aggiornaStorico(*this, codice, estensione, idListino, prezzo,
                           chiedi ? RigaDiOggi::Chiedi : RigaDiOggi::RiassegnaStorico);
}

bool TDataModuleWarf::AggiornaStoricoPrezziVenditaForza(const QString& codice, const QString& estensione,
                                                        const QString& idListino, const QString& prezzo)
{
    // Overwrites a price that starts today without asking. An empty or zero price then removes
    // that row, as ModificaPrezzoInListSc does.
    return aggiornaStorico(*this, codice, estensione, idListino, prezzo, RigaDiOggi::SovrascriviStorico);
}

bool TDataModuleWarf::AssegnaStoricoPrezziVendita(const QString& codice, const QString& estensione,
                                                  const QString& idListino, const QString& prezzo)
{
    // A price that starts today stays in the history; the article takes the new one, so the two
    // may differ afterwards.
    return aggiornaStorico(*this, codice, estensione, idListino, prezzo, RigaDiOggi::AssegnaNuovo);
}

bool TDataModuleWarf::AggiornaStoricoPrezziPubblico(const QString& codice, const QString& estensione,
                                                    const QString& idListino, const QString& prezzo, bool sovrascrivi)
{
    // For the public list the article is not re-priced in either case. Without `sovrascrivi` a
    // price that starts today simply stays.
    return aggiornaStorico(*this, codice, estensione, idListino, prezzo,
                           sovrascrivi ? RigaDiOggi::PubblicoSovrascrivi : RigaDiOggi::Pubblico);
}

bool TDataModuleWarf::SincStoricoVendita(const QString& codice, const QString& estensione,
                                         const QString& prezzoArticolo, const QString& idListino, bool commit)
{
    // When the history has a different price, it becomes the article's sale price and the markup
    // is recalculated.
    return sincronizza(*this, codice, estensione, prezzoArticolo, idListino, commit, Sinc::Vendita);
}

bool TDataModuleWarf::SincStoricoPubbl(const QString& codice, const QString& estensione, const QString& prezzoArticolo,
                                       const QString& idListino, bool commit)
{
    // When the history has a different price, it is taken as the supplier's list price, so net
    // price, cost and sale price of the article are recalculated as well.
    return sincronizza(*this, codice, estensione, prezzoArticolo, idListino, commit, Sinc::Pubbl);
}

bool TDataModuleWarf::SincStoricoPubblico(const QString& codice, const QString& estensione,
                                          const QString& prezzoArticolo, const QString& idListino, bool commit)
{
    // Fills the history when it has no price; a price already there is left alone, and so is the
    // article.
    return sincronizza(*this, codice, estensione, prezzoArticolo, idListino, commit, Sinc::Pubblico);
}

// ---------------------------------------------------------------- stand-in procedures

void DichiaraProcedurePrezziDimostrative(Schema& s)
{
    // Short form for a column, nullable unless the third argument says otherwise.
    auto col = [](const char* n, const char* t, bool nn = false) {
        return ColumnDecl{QString::fromLatin1(n), QString::fromLatin1(t), nn, QString()};
    };
    {
        // The price bands. ID is the value passed to the procedures as FASCIA.
        TableDecl& t = s.table(QStringLiteral("FASCESC"));
        // LISTINOSCONTISPEC: the discount list (LISTSCDTSCO.IDLISTSC) of the
        // band's special discounts, empty for none.
        t.columns = {col("ID", "INTEGER", true), col("NOME", "VARCHAR(60)"), col("LISTINOSCONTISPEC", "VARCHAR(20)")};
        t.primaryKey = {QStringLiteral("ID")};
    }
    {
        TableDecl& t = s.table(QStringLiteral("FASCESCDT"));
        // The lists that make up a band. NRIGA sets the order in which the procedures search them,
        // so it decides which list wins. The same IDLISTINO is looked up in both LISTSCDTNET for
        // prices and LISTSCDTSCO for discounts.
        t.columns = {col("IDFASCIA", "INTEGER", true), col("IDLISTINO", "INTEGER", true), col("NRIGA", "INTEGER")};
        t.indexes = {{QStringLiteral("FASCESCDT_FASCIA"), {QStringLiteral("IDFASCIA"), QStringLiteral("NRIGA")}}};
    }
    {
        TableDecl& t = s.table(QStringLiteral("LISTSCDTSCO"));
        // Discount conditions. VALORESEL1 holds the article code the condition is meant for, and
        // empty means every article. A null start date or quantity step sets no limit.
        t.columns = {col("IDLISTSC", "INTEGER", true), col("DESCRIZIONE", "VARCHAR(60)"),
                     col("DATAINIZIOVALIDITA", "DATE"),    col("QUANTITASCAGLIONE", "DECIMAL(15,3)"),
                     col("SCONTO1", "DECIMAL(15,4)"),      col("SCONTO2", "DECIMAL(15,4)"),
                     col("SCONTO3", "DECIMAL(15,4)"),      col("VALORESEL1", "VARCHAR(30)"),
                     col("PROVVIGIONE", "DECIMAL(15,4)")};
        t.indexes = {{QStringLiteral("LISTSCDTSCO_LISTINO"), {QStringLiteral("IDLISTSC")}}};
    }

    {
        // Free goods of a band: from `SOGLIA` pieces of the article on,
        // `QUANTITAOMAGGIO` of the gift article for every `MULTIPLI`.
        TableDecl& t = s.table(QStringLiteral("FASCESCOMA"));
        // ESTCODICE may be null or empty here, unlike the '0' the procedures use for "no
        // extension"; the price procedure converts it before comparing.
        t.columns = {col("IDFASCIA", "INTEGER", true),      col("CODICEARTICOLO", "VARCHAR(30)", true),
                     col("ESTCODICE", "VARCHAR(3)"),        col("DATAINIZIOVALIDITA", "DATE"),
                     col("DATAFINEVALIDITA", "DATE"),       col("SOGLIA", "INTEGER"),
                     col("CODICEOMAGGIO", "VARCHAR(30)"),   col("ESTOMAGGIO", "VARCHAR(3)"),
                     col("QUANTITAOMAGGIO", "INTEGER"),     col("MULTIPLI", "INTEGER")};
        t.indexes = {{QStringLiteral("FASCESCOMA_ARTICOLO"), {QStringLiteral("IDFASCIA"), QStringLiteral("CODICEARTICOLO")}}};
    }

    // One RETURNS clause for the three price procedures, so that PrezzoArticolo finds the same
    // output names whichever it runs. The two lists after it must keep the same names in the same
    // order, because the wrapping procedures pass the values on by position.
    const QString uscite = QStringLiteral(
        "RETURNS (PREZZONETTO DECIMAL(15,4), PREZZOSCONTATO DECIMAL(15,4), SCONTOUNO DECIMAL(15,4), "
        "SCONTODUE DECIMAL(15,4), SCONTOTRE DECIMAL(15,4), PROVVIGIONE DECIMAL(15,4), OMA_SOGLIA INTEGER, "
        "OMA_CODICE VARCHAR(30), OMA_ESTENSIONE VARCHAR(3), OMA_QUANTITA INTEGER, OMA_MULTIPLI INTEGER, "
        "LISTINO_APP INTEGER, SCONTO DECIMAL(15,4))\n");
    const QString tutteUscite = QStringLiteral(
        ":PREZZONETTO, :PREZZOSCONTATO, :SCONTOUNO, :SCONTODUE, :SCONTOTRE, :PROVVIGIONE, :OMA_SOGLIA, "
        ":OMA_CODICE, :OMA_ESTENSIONE, :OMA_QUANTITA, :OMA_MULTIPLI, :LISTINO_APP, :SCONTO");
    // The same list without colons, for the SELECT side. It works on a copy because remove()
    // changes the string in place.
    const QString colonneUscite = QString(tutteUscite).remove(QLatin1Char(':'));

    // Walks the band's lists in NRIGA order and takes price and discounts separately: the first
    // list with a valid price gives PREZZONETTO, the first with a matching condition gives the
    // discounts, and these may be two different lists. Without a list price the article's own sale
    // price is used. A price of 100 with discounts 10, 5 and 0 gives PREZZOSCONTATO 85.5 and
    // SCONTO 14.5. When neither a list price nor a condition was found, PREZZOSCONTATO, SCONTO and
    // LISTINO_APP are -1. SUSPEND makes the single row readable with a SELECT too.
    s.procedure(QStringLiteral("TROVAPREZZICONSCONTI"),
                QStringLiteral(
                    "CREATE PROCEDURE TROVAPREZZICONSCONTI (FASCIA INTEGER, ARTICOLO VARCHAR(30), "
                    "ESTENSIONE VARCHAR(3), QUANTITA DECIMAL(15,3), DATA DATE)\n") +
                    uscite +
                    QStringLiteral(
                        "AS\n"
                        "DECLARE VARIABLE IDL INTEGER;\n"
                        "DECLARE VARIABLE CONDIZIONE SMALLINT = 0;\n"
                        "DECLARE VARIABLE CONPREZZO SMALLINT = 0;\n"
                        "BEGIN\n"
                        "  PREZZONETTO = NULL; SCONTOUNO = 0; SCONTODUE = 0; SCONTOTRE = 0; PROVVIGIONE = 0;\n"
                        "  LISTINO_APP = -1;\n"
                        "  IF (QUANTITA IS NULL OR QUANTITA <= 0) THEN QUANTITA = 1;\n"
                        "  IF (DATA IS NULL) THEN DATA = CURRENT_DATE;\n"
                        "  IF (ESTENSIONE IS NULL OR ESTENSIONE = '') THEN ESTENSIONE = '0';\n"
                        "  FOR SELECT IDLISTINO FROM FASCESCDT WHERE IDFASCIA = :FASCIA ORDER BY NRIGA INTO :IDL DO\n"
                        "  BEGIN\n"
                        "    IF (PREZZONETTO IS NULL) THEN\n"
                        "      SELECT FIRST 1 PREZZO FROM LISTSCDTNET WHERE IDLISTSC = :IDL AND CODICEARTICOLO = :ARTICOLO\n"
                        "        AND ESTCODICE = :ESTENSIONE\n"
                        "        AND (DATAINIZIOVALIDITA IS NULL OR DATAINIZIOVALIDITA <= :DATA)\n"
                        "        AND (DATAFINEVALIDITA IS NULL OR DATAFINEVALIDITA >= :DATA)\n"
                        "        AND COALESCE(QUANTITASCAGLIONE, 0) <= :QUANTITA\n"
                        "        ORDER BY DATAINIZIOVALIDITA DESC NULLS LAST, QUANTITASCAGLIONE DESC NULLS LAST\n"
                        "        INTO :PREZZONETTO;\n"
                        "    IF (PREZZONETTO IS NOT NULL AND LISTINO_APP = -1) THEN LISTINO_APP = IDL;\n"
                        "    IF (CONDIZIONE = 0) THEN\n"
                        "      SELECT FIRST 1 1, COALESCE(SCONTO1, 0), COALESCE(SCONTO2, 0), COALESCE(SCONTO3, 0),\n"
                        "        COALESCE(PROVVIGIONE, 0) FROM LISTSCDTSCO WHERE IDLISTSC = :IDL\n"
                        "        AND (DATAINIZIOVALIDITA IS NULL OR DATAINIZIOVALIDITA <= :DATA)\n"
                        "        AND COALESCE(QUANTITASCAGLIONE, 0) <= :QUANTITA\n"
                        "        AND (VALORESEL1 IS NULL OR VALORESEL1 = '' OR VALORESEL1 = :ARTICOLO)\n"
                        "        ORDER BY DATAINIZIOVALIDITA DESC NULLS LAST, QUANTITASCAGLIONE DESC NULLS LAST\n"
                        "        INTO :CONDIZIONE, :SCONTOUNO, :SCONTODUE, :SCONTOTRE, :PROVVIGIONE;\n"
                        "  END\n"
                        "  IF (PREZZONETTO IS NOT NULL) THEN CONPREZZO = 1;\n"
                        "  ELSE\n"
                        "    SELECT FIRST 1 PREZZOVENDITA FROM ANAMAG WHERE CODICE = :ARTICOLO AND (ESTENSIONE = :ESTENSIONE\n"
                        "      OR (:ESTENSIONE = '0' AND (ESTENSIONE IS NULL OR ESTENSIONE = ''))) INTO :PREZZONETTO;\n"
                        "  PREZZONETTO = COALESCE(PREZZONETTO, 0);\n"
                        "  IF (CONPREZZO = 0 AND CONDIZIONE = 0) THEN\n"
                        "  BEGIN\n"
                        "    PREZZOSCONTATO = -1; LISTINO_APP = -1; SCONTO = -1;\n"
                        "  END\n"
                        "  ELSE\n"
                        "  BEGIN\n"
                        "    PREZZOSCONTATO = CAST(PREZZONETTO AS DOUBLE PRECISION) * (100 - SCONTOUNO) / 100\n"
                        "      * (100 - SCONTODUE) / 100 * (100 - SCONTOTRE) / 100;\n"
                        "    -- The three discounts in cascade as one percentage.\n"
                        "    SCONTO = 100 - CAST(100 - SCONTOUNO AS DOUBLE PRECISION) * (100 - SCONTODUE) / 100\n"
                        "      * (100 - SCONTOTRE) / 100;\n"
                        "  END\n"
                        "  SELECT FIRST 1 SOGLIA, CODICEOMAGGIO, ESTOMAGGIO, QUANTITAOMAGGIO, MULTIPLI FROM FASCESCOMA\n"
                        "    WHERE IDFASCIA = :FASCIA AND CODICEARTICOLO = :ARTICOLO\n"
                        "      AND COALESCE(NULLIF(ESTCODICE, ''), '0') = :ESTENSIONE\n"
                        "      AND (DATAINIZIOVALIDITA IS NULL OR DATAINIZIOVALIDITA <= :DATA)\n"
                        "      AND (DATAFINEVALIDITA IS NULL OR DATAFINEVALIDITA >= :DATA)\n"
                        "    ORDER BY DATAINIZIOVALIDITA DESC NULLS LAST\n"
                        "    INTO :OMA_SOGLIA, :OMA_CODICE, :OMA_ESTENSIONE, :OMA_QUANTITA, :OMA_MULTIPLI;\n"
                        "  SUSPEND;\n"
                        "END"));

    // The first and the lowest price of the article in the band's lists
    // valid today (lists in row order), 0 when none.
    s.procedure(QStringLiteral("TROVAPREZZO1"),
                QStringLiteral(
                    "CREATE PROCEDURE TROVAPREZZO1 (CODICEARTICOLO VARCHAR(30), ESTENSIONECODICE VARCHAR(3), IDFASCIA INTEGER)\n"
                    "RETURNS (PREZZO DECIMAL(15,4), PREZZOMIN DECIMAL(15,4))\n"
                    "AS\n"
                    "DECLARE VARIABLE IDL INTEGER;\n"
                    "DECLARE VARIABLE P DECIMAL(15,4);\n"
                    "BEGIN\n"
                    "  PREZZO = NULL; PREZZOMIN = NULL;\n"
                    "  IF (ESTENSIONECODICE IS NULL OR ESTENSIONECODICE = '') THEN ESTENSIONECODICE = '0';\n"
                    "  FOR SELECT IDLISTINO FROM FASCESCDT WHERE IDFASCIA = :IDFASCIA ORDER BY NRIGA INTO :IDL DO\n"
                    "  BEGIN\n"
                    "    P = NULL;\n"
                    "    SELECT FIRST 1 PREZZO FROM LISTSCDTNET WHERE IDLISTSC = :IDL AND CODICEARTICOLO = :CODICEARTICOLO\n"
                    "      AND ESTCODICE = :ESTENSIONECODICE\n"
                    "      AND (DATAINIZIOVALIDITA IS NULL OR DATAINIZIOVALIDITA <= CURRENT_DATE)\n"
                    "      AND (DATAFINEVALIDITA IS NULL OR DATAFINEVALIDITA >= CURRENT_DATE)\n"
                    "      ORDER BY DATAINIZIOVALIDITA DESC NULLS LAST INTO :P;\n"
                    "    IF (P IS NOT NULL) THEN\n"
                    "    BEGIN\n"
                    "      IF (PREZZO IS NULL) THEN PREZZO = P;\n"
                    "      IF (PREZZOMIN IS NULL OR P < PREZZOMIN) THEN PREZZOMIN = P;\n"
                    "    END\n"
                    "  END\n"
                    "  PREZZO = COALESCE(PREZZO, 0); PREZZOMIN = COALESCE(PREZZOMIN, 0);\n"
                    "END"));

    // The band's special discounts for an article and quantity: the first
    // condition of the band's special-discount list valid on the date for
    // the quantity and the article (or for every article); zeros without
    // one. SCONTO is the three in cascade as one percentage.
    s.procedure(QStringLiteral("APPLICASCONTISPECIALI"),
                QStringLiteral(
                    "CREATE PROCEDURE APPLICASCONTISPECIALI (FASCIA INTEGER, ARTICOLO VARCHAR(30), "
                    "ESTENSIONE VARCHAR(3), QUANTITA DECIMAL(15,3), DATA TIMESTAMP)\n"
                    "RETURNS (SCONTO1 DECIMAL(15,4), SCONTO2 DECIMAL(15,4), SCONTO3 DECIMAL(15,4), "
                    "SCONTO DECIMAL(15,4))\n"
                    "AS\n"
                    "DECLARE VARIABLE L VARCHAR(20);\n"
                    "BEGIN\n"
                    "  SCONTO1 = 0; SCONTO2 = 0; SCONTO3 = 0;\n"
                    "  IF (QUANTITA IS NULL OR QUANTITA <= 0) THEN QUANTITA = 1;\n"
                    "  IF (DATA IS NULL) THEN DATA = CURRENT_TIMESTAMP;\n"
                    "  SELECT FIRST 1 TRIM(LISTINOSCONTISPEC) FROM FASCESC WHERE ID = :FASCIA INTO :L;\n"
                    "  IF (L IS NOT NULL AND L <> '') THEN\n"
                    "    SELECT FIRST 1 COALESCE(SCONTO1, 0), COALESCE(SCONTO2, 0), COALESCE(SCONTO3, 0)\n"
                    "      FROM LISTSCDTSCO WHERE CAST(IDLISTSC AS VARCHAR(20)) = :L\n"
                    "      AND (DATAINIZIOVALIDITA IS NULL OR DATAINIZIOVALIDITA <= CAST(:DATA AS DATE))\n"
                    "      AND COALESCE(QUANTITASCAGLIONE, 0) <= :QUANTITA\n"
                    "      AND (VALORESEL1 IS NULL OR VALORESEL1 = '' OR VALORESEL1 = :ARTICOLO)\n"
                    "      ORDER BY DATAINIZIOVALIDITA DESC NULLS LAST, QUANTITASCAGLIONE DESC NULLS LAST\n"
                    "      INTO :SCONTO1, :SCONTO2, :SCONTO3;\n"
                    "  SCONTO = 100 - CAST(100 - SCONTO1 AS DOUBLE PRECISION) * (100 - SCONTO2) / 100\n"
                    "    * (100 - SCONTO3) / 100;\n"
                    "  SUSPEND;\n"
                    "END"));

    // Passes everything on from TROVAPREZZICONSCONTI, which has to exist when this one is created,
    // and only clears the commission when there is no agent. AGENTE is a text, so the -1 sent by
    // PrezzoArticolo is compared as '-1'.
    s.procedure(QStringLiteral("TROVAPREZZICONSCONTIAGE"),
                QStringLiteral("CREATE PROCEDURE TROVAPREZZICONSCONTIAGE (FASCIA INTEGER, ARTICOLO VARCHAR(30), "
                               "ESTENSIONE VARCHAR(3), QUANTITA DECIMAL(15,3), DATA DATE, AGENTE VARCHAR(10))\n") +
                    uscite +
                    QStringLiteral("AS\nBEGIN\n  SELECT ") + colonneUscite +
                    QStringLiteral(" FROM TROVAPREZZICONSCONTI(:FASCIA, :ARTICOLO, :ESTENSIONE, :QUANTITA, :DATA)\n"
                                   "    INTO ") +
                    tutteUscite +
                    QStringLiteral(";\n"
                                   "  -- No agent, no commission.\n"
                                   "  IF (AGENTE IS NULL OR AGENTE = '' OR AGENTE = '-1') THEN PROVVIGIONE = 0;\n"
                                   "  SUSPEND;\n"
                                   "END"));

    // Finds the band from the customer, turning to the invoice holder when the customer's own is
    // empty or '0', then hands over to TROVAPREZZICONSCONTIAGE. An empty band is made null before
    // the call because FASCIA is an integer and an empty text does not convert. A null band
    // matches no list, so the price is the article's own.
    s.procedure(QStringLiteral("TROVAPREZZICONSCONTIAGEPV"),
                QStringLiteral("CREATE PROCEDURE TROVAPREZZICONSCONTIAGEPV (CLIENTE VARCHAR(10), ARTICOLO VARCHAR(30), "
                               "ESTENSIONE VARCHAR(3), QUANTITA DECIMAL(15,3), DATA DATE, AGENTE VARCHAR(10))\n") +
                    uscite +
                    QStringLiteral("AS\n"
                                   "DECLARE VARIABLE F VARCHAR(10);\n"
                                   "DECLARE VARIABLE H VARCHAR(10);\n"
                                   "BEGIN\n"
                                   "  SELECT FIRST 1 TIPOPREZZO, INTESTATARIOFATTURA FROM CLIENTI WHERE CODICE = :CLIENTE\n"
                                   "    INTO :F, :H;\n"
                                   "  IF ((F IS NULL OR F = '' OR F = '0') AND H IS NOT NULL AND H <> '') THEN\n"
                                   "    SELECT FIRST 1 TIPOPREZZO FROM CLIENTI WHERE CODICE = :H INTO :F;\n"
                                   "  IF (F = '') THEN F = NULL;\n"
                                   "  SELECT ") +
                    colonneUscite +
                    QStringLiteral(" FROM TROVAPREZZICONSCONTIAGE(:F, :ARTICOLO, :ESTENSIONE, :QUANTITA, :DATA, :AGENTE)\n"
                                   "    INTO ") +
                    tutteUscite +
                    QStringLiteral(";\n  SUSPEND;\nEND"));
}

} // namespace warf
