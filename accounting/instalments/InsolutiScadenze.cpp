/*
 * Marks bank-receipt instalments as unpaid, or as unpaid and later paid, and posts the matching
 * accounting registrations. Each command works on the current row of the session list, moving to
 * the head when the row belongs to a group, and refuses with a message at the first condition that
 * fails. The marks are one update of the session's EDITASCA rows. The postings read the
 * configuration and the instalments, show a summary, then commit one registration per instalment
 * together with its posted mark. Afterwards the list is reopened on the same instalment. A posting
 * requires the PAGATO state that the corresponding mark gives.
 */
#include "accounting/instalments/InsolutiScadenze.h"

#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <cmath>
#include <memory>
#include <vector>

#include "accounting/contab/DMContabF.h"
#include "accounting/contab/TipiContab.h"
#include "accounting/instalments/ContPagInsForm.h"
#include "accounting/instalments/ContabInsolutForm.h"
#include "accounting/instalments/DMScadPag.h"
#include "accounting/instalments/EditaScadFrames.h"
#include "accounting/instalments/IntScadForm.h"
#include "accounting/payments/CausalePagamento.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Avviso.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"

namespace warf {

// ---------------------------------------------------------------- arithmetic

double ArrotondaCentesimi(double valore)
{
    // A nudge of a millionth of a cent keeps 1,005 stored as 1,00499... at 1,01.
    const double centesimi = valore * 100.0;
    // copysign pushes away from zero on both sides, as std::round does with halves: 1,005 gives
    // 1,01 and -1,005 gives -1,01. A nudge that was always positive would pull negative halves the
    // other way.
    return std::round(centesimi + std::copysign(1e-6, centesimi)) / 100.0;
}

// Splits the bank's charge over n instalments so that the shares add up to the whole charge again.
// With n below 1 the list is empty; callers index it by instalment, so n must be the number of
// instalments.
QList<double> QuoteSpeseInsoluto(double spese, int n)
{
    QList<double> quote;
    if (n < 1) return quote;
    // A single instalment takes the charge as it stands, without rounding.
    if (n == 1) return {spese};
    const double quota = ArrotondaCentesimi(spese / n);
    // What rounding lost or gained goes to the last share. 10,00 over 3 gives 3,33 each with 0,01
    // left, so the last is 3,34; 20,00 over 3 gives 6,67 each with -0,01 left, so the last is
    // 6,66.
    const double resto = ArrotondaCentesimi(spese - n * quota);
    for (int i = 0; i < n; ++i) quote.append(i == n - 1 ? ArrotondaCentesimi(quota + resto) : quota);
    return quote;
}

// ---------------------------------------------------------------- composition

TRegistrazione ComponiRegistrazioneInsoluto(const TCausaleInsoluto& causale, const QString& cliente,
                                            const QString& contoCliente, const TScadDaContab& scadenza, double quota)
{
    // Builds the registration in memory without its date, which ContabilizzaInsoluto sets once the
    // user has confirmed. The customer is debited again for the instalment plus its share of the
    // charge, and the causal's accounts are credited.
    TRegistrazione r;
    TDataModuleContabF::ResetPNota(r.PNota);
    TPNota& p = r.PNota;
    p.Esercizio = QStringLiteral("C");
    p.Causale = causale.Codice;
    p.NDocumento = scadenza.NumeroDocumento;
    p.DataDocumento = scadenza.DataDocumento;
    p.CodiceCliente = cliente;
    p.Importo = ArrotondaCentesimi(scadenza.ImportoRata + quota);
    // Instalment 2 gives "*INS2*".
    p.DescrizioneSupplementare = QStringLiteral("*INS") + QString::number(scadenza.NumeroRata) + QLatin1Char('*');
    // Appends an empty movement and fills it in. The reference to the last element is taken anew
    // at each call, because appending may move the earlier ones.
    const auto movimento = [&r](const QString& conto, const char* segno, double totale) {
        TDataModuleContabF::AggiungiMovimento(r.Movimenti);
        TPNotaMov& m = r.Movimenti.back();
        m.Conto = conto;
        m.DareAvere = QLatin1String(segno);
        m.ImportoTotale = totale;
    };
    movimento(contoCliente, "D", p.Importo);
    // The second account is optional. For an instalment of 100,00 with a share of 3,34 the
    // customer is debited 103,34; without account 2, account 1 is credited 103,34, otherwise
    // account 1 gets 100,00 and account 2 gets 3,34. Either way the two sides balance.
    if (causale.Conto2.isEmpty()) {
        movimento(causale.Conto1, "A", p.Importo);
    } else {
        movimento(causale.Conto1, "A", scadenza.ImportoRata);
        movimento(causale.Conto2, "A", quota);
    }
    return r;
}

namespace {

QString data(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
QString tra(const QString& t) { return QStringLiteral("\"") + t + QStringLiteral("\""); }

} // namespace

// Gives two lines, document and instalment, which both postings put at the top of each
// instalment's block in the summary.
QStringList IntestazioneRiepilogo(const TScadDaContab& s)
{
    QString documento = QStringLiteral("Documento n° ") + s.NumeroDocumento + QStringLiteral(" del ") + data(s.DataDocumento);
    // "NO LINEA" is a stored text that stands for no line, so it is treated like an empty one.
    if (!s.LineaDocumento.isEmpty() && s.LineaDocumento != QLatin1String("NO LINEA"))
        documento += QStringLiteral(" (linea ") + s.LineaDocumento + QLatin1Char(')');
    if (s.TipoDoc == 1) documento += QStringLiteral("    *** NOTA CREDITO ***");
    return {documento, QStringLiteral("Rata n° ") + QString::number(s.NumeroRata) + QStringLiteral(" in scadenza al ") +
                           data(s.DataScadenza)};
}

// Lays out one movement in fixed columns: account padded to 11 characters, debit and credit 13
// each, then the description. The amount goes under the side named by `segno` and the other column
// is filled with blanks, so the separators stay aligned. Longer texts are not cut; they push the
// rest to the right.
QString RigaMovimentoRiepilogo(const QString& conto, const QString& descrizione, const QString& segno, double totale)
{
    const QString importo = FormattaNumeroFormato(QStringLiteral("##,###,##0.00"), totale).rightJustified(13);
    const QString vuoto(13, QLatin1Char(' '));
    const QString sep = QStringLiteral(" | ");
    return conto.leftJustified(11) + sep + (segno == QLatin1String("D") ? importo : vuoto) + sep +
           (segno == QLatin1String("A") ? importo : vuoto) + sep + descrizione;
}

QString SeparatoreRiepilogo() { return QString(77, QLatin1Char('_')); }

// The instalment's note, when there is one, takes the place of the document date after the number.
QString DescrizionePagamentoInsoluto(const TScadDaContab& s)
{
    const QString inizio = QStringLiteral("*PAG. INS.* FT N° ") + s.NumeroDocumento;
    return s.Note.isEmpty() ? inizio + QStringLiteral(" del ") + data(s.DataDocumento) : inizio + QLatin1Char(' ') + s.Note;
}

// ---------------------------------------------------------------- the commands

namespace {

const QString kNessunaScadenza = QStringLiteral("Nessuna scadenza selezionata");
const QString kNessunaDaContabilizzare = QStringLiteral("Nessuna scadenza da contabilizzare");
const QString kSenzaPagamento = QStringLiteral("La scadenza selezionata non ha un pagamento assegnato");
const QString kDomandaCapoInsoluto = QStringLiteral(
    "Scadenza raggruppata: impossibile assegnare insoluto alla singola scadenza. Mi posiziono sulla scadenza capogruppo?");

// Looks for the exception types that carry their own QString text and falls back on what(), read
// as UTF-8, for the others. It takes a std::exception, so ErroreMarca does not pass through here.
QString testoErrore(const std::exception& e)
{
    if (const auto* s = dynamic_cast<const ErroreScrittura*>(&e)) return s->testo();
    if (const auto* d = dynamic_cast<const plat::DbError*>(&e)) return d->text();
    if (const auto* c = dynamic_cast<const ErroreContabilita*>(&e)) return c->testo();
    if (const auto* a = dynamic_cast<const EAvviso*>(&e)) return a->text();
    return QString::fromUtf8(e.what());
}

// A mark that could not be written inside a registration's commit.
struct ErroreMarca {
    // The struct does not derive from std::exception; that is how scriviConMarche tells a failed
    // mark from a failed registration, each with its own message.
    QString testo;
};

TTabXForm& contesto(TIntScadForm& f) { return *f.Contesto(); }

// Reads the row the list is on at the moment of the call, so the values change once rigaDiLavoro
// or riapri has moved it.
plat::Field& campo(TIntScadForm& f, const char* nome) { return f.EditaScad_Query.fieldByName(QLatin1String(nome)); }
// Null counts as 0, so a missing payment term, bank or state compares like an explicit zero.
qint64 intero(TIntScadForm& f, const char* nome) { return campo(f, nome).isNull() ? 0 : campo(f, nome).asInt64(); }
QString testo(TIntScadForm& f, const char* nome) { return campo(f, nome).asString().trimmed(); }

// Runs a select on the context's main transaction, each row to `riga`.
template <class F>
void leggi(TTabXForm& ctx, const QString& sql, const ParametriSql& parametri, F&& riga)
{
    // The transaction is started when needed and is not ended here. The callback sees the
    // statement on its current row, so it must copy out what it wants to keep.
    ctx.IBTransaction1.startIfNeeded();
    plat::Statement s(&ctx.IBDatabase1, &ctx.IBTransaction1);
    ImpostaIstruzione(s, sql, parametri);
    s.execQuery();
    for (; !s.eof(); s.next()) riga(s);
    s.close();
}

// Trimmed, so that tests such as the one for "MP12" or for an empty code are not upset by padding.
QString testoDi(const plat::Statement& s, const char* nome) { return s.fieldByName(QLatin1String(nome)).asString().trimmed(); }

// The row to work on: the current one, or the head of its group when the
// user agrees to move there (any search of the grid cancelled first, so
// that the head is listed). False to stop.
bool rigaDiLavoro(TIntScadForm& f, const QString& domandaCapo)
{
    // The commands call this before any other check on the row, because it may change which row is
    // current. On True the list stands on a single instalment or on a head, not on a grouped
    // member.
    plat::Query& q = f.EditaScad_Query;
    if (!q.active() || q.isEmpty()) {
        Avviso(kNessunaScadenza);
        return false;
    }
    if (intero(f, "RAGGRUPPATO") != 1) return true;
    if (plat::messageDlg(domandaCapo, plat::MsgType::Warning, plat::mbYesNo) != plat::mrYes) return false;
    // For a grouped member this field holds the CODICEINTERNO of its head. It is read before the
    // search is cancelled, as the current row may be another one afterwards.
    const qint64 capo = intero(f, "CODICEINTRAGGRUPP");
    f.CodiceScadenza = QString::number(capo);
    if (!f.EditaScad_Grid->UltimaCondizione().isEmpty()) f.EditaScad_Grid->AnnullaRicerca();
    // The list is tested again because cancelling the search may have reopened it. locate() also
    // makes the head the current row, which the caller's next reads depend on.
    if (!q.active() || !q.locate(QStringLiteral("CODICEINTERNO"), QVariant(capo))) {
        Avviso(QStringLiteral("Attenzione: la scadenza raggruppata ") + tra(QString::number(capo)) +
               QStringLiteral(" di riferimento non è stata trovata in questa interrogazione"));
        return false;
    }
    return true;
}

bool haPagamento(TIntScadForm& f) { return intero(f, "CODICEPAGAMENTO") != 0; }

QString pagamentoDi(const QString& codice) { return QStringLiteral("La scadenza selezionata ha il pagamento ") + tra(codice); }

// The payment term of the row is coded and a bank receipt; told otherwise.
bool pagamentoRiba(TIntScadForm& f)
{
    // The code as text is for the messages, while the query below takes it as a number.
    const QString codice = testo(f, "CODICEPAGAMENTO");
    // Kept apart from `modalita`, so that a term that does not exist and a term with an empty
    // method get different refusals.
    bool trovato = false;
    QString modalita;
    leggi(contesto(f), QStringLiteral("SELECT MODALITAPAGAMENTO FROM PAGAMENT WHERE CODICE = :CODICE"),
          {{QStringLiteral("CODICE"), intero(f, "CODICEPAGAMENTO")}}, [&](const plat::Statement& s) {
              trovato = true;
              modalita = testoDi(s, "MODALITAPAGAMENTO");
          });
    if (!trovato) {
        Avviso(pagamentoDi(codice) + QStringLiteral(" che non risulta codificato"));
        return false;
    }
    if (modalita != QLatin1String("MP12")) {
        Avviso(pagamentoDi(codice) + QStringLiteral(" che non è di tipo Riba (MP12)"));
        return false;
    }
    return true;
}

// The session list reopened on the instalment, its view refreshed.
void riapri(TIntScadForm& f, const QString& chiave)
{
    // The row number is taken before the list is reopened and passed along with the instalment's
    // key.
    plat::Query& q = f.EditaScad_Query;
    const int riga = q.active() ? q.recNo() : 0;
    RiapriListaAggiornata(q, QStringLiteral("CODICEINTERNO"), QVariant(chiave.toLongLong()), riga);
    // The view may not be there; then the list alone is refreshed.
    if (auto* vista = f.findChild<TEditaScadEdit1Frame*>()) {
        vista->SettaTotScadenze();
        vista->MostraRiga();
    }
}

// ---- marks

struct TMarca {
    int Stato;          // PAGATO given
    // The texts are plain UTF-8 literals, decoded with fromUtf8 where they are shown.
    const char* Gia;    // refusal of a row already in that state
    // Asked in place of Domanda when the row is a head, since the answer then also covers the
    // members.
    const char* DomandaCapo;
    const char* Domanda;
    // Completes the error message "Errore interno durante ...", so it begins with its article.
    const char* Operazione;
};

// The common body of the two marks, which differ only in the state given and in the texts.
// Conditions are tested on the row first, then the payment term is looked up, and the question to
// the user comes last, so nobody confirms a mark that would be refused.
void segna(TIntScadForm& f, const TMarca& m)
{
    if (f.ModoStorico || !f.SessioneAperta()) return;
    if (!rigaDiLavoro(f, kDomandaCapoInsoluto)) return;
    // Only the same state is refused here; a row in another state goes on to the next checks.
    if (intero(f, "PAGATO") == m.Stato) {
        Avviso(QString::fromUtf8(m.Gia));
        return;
    }
    if (!haPagamento(f)) {
        Avviso(kSenzaPagamento);
        return;
    }
    if (!pagamentoRiba(f)) return;
    // A head carries a negative CODICEINTRAGGRUPP, whereas a member carries the code of its head.
    const bool capo = intero(f, "CODICEINTRAGGRUPP") < 0;
    if (!Conferma(QString::fromUtf8(capo ? m.DomandaCapo : m.Domanda))) return;
    // The key is fixed from the row finally chosen; the update and the reopening below both use
    // it.
    f.CodiceScadenza = testo(f, "CODICEINTERNO");
    TTabXForm& ctx = contesto(f);
    try {
        TAmbitoScrittura w(ctx.IBDatabase1, ctx.IBTransaction1);
        // The same code is passed twice: as CODICE it finds the row itself, as CAPO it finds the
        // members grouped under it. One statement therefore changes head and members together, and
        // a row without members changes alone.
        w.Esegui(QStringLiteral("UPDATE EDITASCA SET PAGATO = :PAGATO WHERE CODICESESSIONE = :SESSIONE AND "
                                "(CODICEINTERNO = :CODICE OR (CODICEINTRAGGRUPP = :CAPO AND RAGGRUPPATO = 1))"),
                 {{QStringLiteral("PAGATO"), m.Stato},
                  {QStringLiteral("SESSIONE"), f.CodiceSessioneEdit.toLongLong()},
                  {QStringLiteral("CODICE"), f.CodiceScadenza.toLongLong()},
                  {QStringLiteral("CAPO"), f.CodiceScadenza.toLongLong()}});
        // Reached only when the update has not thrown; otherwise the catch below reports it and
        // the session is neither flagged as modified nor reopened.
        w.Conferma();
    } catch (const std::exception& e) {
        Errore(QStringLiteral("Errore interno durante ") + QString::fromUtf8(m.Operazione) + QStringLiteral(":\r") +
               testoErrore(e));
        return;
    }
    f.SessioneModificata = true;
    riapri(f, f.CodiceScadenza);
}

// ---- postings

// What the postings read of the row's payment term, customer and bank, in
// one statement of outer joins.
struct TConfigurazione {
    // Codes come from the instalment row as written there, and each "Trovato" flag says whether
    // the code led to a record. The two are kept apart so that a refusal can quote a code that
    // does not exist.
    QString Pagamento, Modalita;
    bool PagamentoTrovato = false;
    // Persona is the customer code written on the instalment, for the messages; Cliente is the
    // code of the record found, which goes into the registration.
    QString Persona, Cliente, Conto, RagSoc;
    bool ClienteTrovato = false, ContoTrovato = false;
    QString NsBanca;
    bool BancaTrovata = false;
    // The causal named by the bank, quoted in the refusals even when no such causal exists;
    // Causale holds the record found.
    QString CausaleBanca;
    double Spese = 0;
    bool CausaleTrovata = false;
    TCausaleInsoluto Causale;
    // Settings of the causal, kept as text and compared with "1", "D" or "A" in
    // verificaBancaCausale.
    QString DataDocumento, NumeroDocumento, ClienteCausale, DaCliFor, Descrizione, Controllo, Da1;
    bool Conto1Trovato = false, Conto2Trovato = false;
};

// Needs f.CodiceScadenza already set to the row being worked on. With outer joins the instalment
// comes back even when a linked record is missing, and the missing record shows as a null key. If
// the instalment itself is gone, the flags stay false and verificaPagamentoCliente refuses at its
// first test.
TConfigurazione leggiConfigurazione(TIntScadForm& f)
{
    TConfigurazione c;
    leggi(contesto(f),
          QStringLiteral(
              "SELECT E.CODICEPAGAMENTO, E.CODICEPERSONA, E.CODICENSBANCA, P.CODICE AS P_CODICE, P.MODALITAPAGAMENTO, "
              "K.CODICE AS K_CODICE, K.CONTO AS K_CONTO, K.RAGSOC, PK.CODICE AS PK_CODICE, B.CODICE AS B_CODICE, "
              "B.CAUSALECONTABILEINSOLUTO, B.SPESEINSOLUTO, C.CODICE AS C_CODICE, C.DESCRIZIONE AS C_DESCRIZIONE, "
              "C.DATADOCUMENTO AS C_DATADOCUMENTO, C.NUMERODOCUMENTO AS C_NUMERODOCUMENTO, C.CLIENTE AS C_CLIENTE, "
              "C.DESCRIZIONEAGGIUNTIVA AS C_DESCRIZIONEAGGIUNTIVA, C.CONTROLLOIMPORTI AS C_CONTROLLOIMPORTI, "
              "C.DACLIFOR AS C_DACLIFOR, C.CONTO1 AS C_CONTO1, C.DA1 AS C_DA1, C.CONTO2 AS C_CONTO2, "
              "P1.CODICE AS P1_CODICE, P2.CODICE AS P2_CODICE FROM EDITASCA E "
              "LEFT JOIN PAGAMENT P ON P.CODICE = E.CODICEPAGAMENTO "
              "LEFT JOIN CLIENTI K ON K.CODICE = E.CODICEPERSONA "
              "LEFT JOIN PCONTI PK ON PK.CODICE = K.CONTO "
              "LEFT JOIN BANCHE B ON B.CODICE = E.CODICENSBANCA "
              "LEFT JOIN CAUSALI C ON C.CODICE = B.CAUSALECONTABILEINSOLUTO "
              "LEFT JOIN PCONTI P1 ON P1.CODICE = C.CONTO1 "
              "LEFT JOIN PCONTI P2 ON P2.CODICE = C.CONTO2 "
              "WHERE E.CODICESESSIONE = :SESSIONE AND E.CODICEINTERNO = :CODICE"),
          {{QStringLiteral("SESSIONE"), f.CodiceSessioneEdit.toLongLong()},
           {QStringLiteral("CODICE"), f.CodiceScadenza.toLongLong()}},
          [&c](const plat::Statement& s) {
              const auto t = [&s](const char* n) { return testoDi(s, n); };
              const auto nullo = [&s](const char* n) { return s.fieldByName(QLatin1String(n)).isNull(); };
              c.Pagamento = t("CODICEPAGAMENTO");
              // A null key from the joined table means that no record matched.
              c.PagamentoTrovato = !nullo("P_CODICE");
              c.Modalita = t("MODALITAPAGAMENTO");
              c.Persona = t("CODICEPERSONA");
              c.ClienteTrovato = !nullo("K_CODICE");
              c.Cliente = t("K_CODICE");
              c.Conto = t("K_CONTO");
              // Left untrimmed, as is the causal's description: they are only shown, not compared.
              c.RagSoc = s.fieldByName(QStringLiteral("RAGSOC")).asString();
              c.ContoTrovato = !nullo("PK_CODICE");
              c.NsBanca = t("CODICENSBANCA");
              c.BancaTrovata = !nullo("B_CODICE");
              c.CausaleBanca = t("CAUSALECONTABILEINSOLUTO");
              // A bank with no charge set counts as 0, and the shares are then all 0.
              c.Spese = nullo("SPESEINSOLUTO") ? 0.0 : s.fieldByName(QStringLiteral("SPESEINSOLUTO")).asFloat();
              c.CausaleTrovata = !nullo("C_CODICE");
              c.Causale.Codice = t("C_CODICE");
              c.Causale.Descrizione = s.fieldByName(QStringLiteral("C_DESCRIZIONE")).asString();
              c.Causale.Conto1 = t("C_CONTO1");
              c.Causale.Conto2 = t("C_CONTO2");
              c.DataDocumento = t("C_DATADOCUMENTO");
              c.NumeroDocumento = t("C_NUMERODOCUMENTO");
              c.ClienteCausale = t("C_CLIENTE");
              c.DaCliFor = t("C_DACLIFOR");
              c.Descrizione = t("C_DESCRIZIONEAGGIUNTIVA");
              c.Controllo = t("C_CONTROLLOIMPORTI");
              c.Da1 = t("C_DA1");
              c.Conto1Trovato = !nullo("P1_CODICE");
              c.Conto2Trovato = !nullo("P2_CODICE");
          });
    return c;
}

// The checks of term and customer both postings make; the first refusal told.
bool verificaPagamentoCliente(const TConfigurazione& c)
{
    // The tests follow the chain of the joins, term and method, then customer, account and account
    // record, since a later value means something only if the earlier record was found. Only the
    // first failure is told, because one missing link would make the following tests fail too.
    const QString cliente = QStringLiteral("La scadenza selezionata ha il cliente ") + tra(c.Persona);
    QString rifiuto;
    if (!c.PagamentoTrovato)
        rifiuto = pagamentoDi(c.Pagamento) + QStringLiteral(" che non risulta codificato");
    else if (c.Modalita != QLatin1String("MP12"))
        rifiuto = pagamentoDi(c.Pagamento) + QStringLiteral(" che non è di tipo Riba (MP12)");
    else if (!c.ClienteTrovato)
        rifiuto = cliente + QStringLiteral(" che non risulta codificato");
    else if (c.Conto.isEmpty())
        rifiuto = cliente + QStringLiteral(" che non ha un conto impostato");
    else if (!c.ContoTrovato)
        rifiuto = cliente + QStringLiteral(" che ha il conto ") + tra(c.Conto) + QStringLiteral(" che non è codificato");
    if (rifiuto.isEmpty()) return true;
    Avviso(rifiuto);
    return false;
}

// Our bank and its unpaid-bill causal; the first refusal told.
bool verificaBancaCausale(const TConfigurazione& c)
{
    // Called only for the posting of the unpaid bill: the posting of its payment takes its causal
    // from a dialog instead.
    const QString banca = QStringLiteral("La scadenza selezionata ha la ns. banca ") + tra(c.NsBanca);
    QString rifiuto;
    if (!c.BancaTrovata) {
        rifiuto = banca + QStringLiteral(" che non risulta codificata");
    } else if (c.CausaleBanca.isEmpty()) {
        rifiuto = banca + QStringLiteral(" che non ha una causale contabile configurata per gli insoluti");
    } else if (!c.CausaleTrovata) {
        rifiuto = banca + QStringLiteral(" che ha una causale contabile configurata per gli insoluti ") +
                  tra(c.CausaleBanca) + QStringLiteral(" che non è codificata");
    } else {
        const QString uno = QStringLiteral("1");
        // The causal must allow what ComponiRegistrazioneInsoluto fills in: document date and
        // number, the customer on the debit side, the additional description and account 1 in
        // credit. The order of the list is the order of the refusals, so an empty account 1 is
        // told as not set before the test for its record, which would fail as well. Account 2 is
        // tested only when it is set.
        const std::pair<bool, QString> prove[] = {
            {c.DataDocumento != uno, QStringLiteral("non prevede la visualizzazione della data documento")},
            {c.NumeroDocumento != uno, QStringLiteral("non prevede la visualizzazione del numero documento")},
            {c.ClienteCausale != uno, QStringLiteral("non prevede la visualizzazione del cliente")},
            {c.DaCliFor != QLatin1String("D"), QStringLiteral("non prevede il segno Dare nel cliente")},
            {c.Descrizione != uno, QStringLiteral("non prevede la visualizzazione della descrizione aggiuntiva")},
            {c.Controllo != uno, QStringLiteral("non prevede il controllo sugli importi nulli")},
            {c.Causale.Conto1.isEmpty(), QStringLiteral("non ha il conto 1 impostato")},
            {c.Da1 != QLatin1String("A"), QStringLiteral("non ha il segno Avere per il conto 1")},
            {!c.Conto1Trovato,
             QStringLiteral("ha il conto 1 ") + tra(c.Causale.Conto1) + QStringLiteral(" che non è codificato")},
            {!c.Causale.Conto2.isEmpty() && !c.Conto2Trovato,
             QStringLiteral("ha il conto 2 ") + tra(c.Causale.Conto2) + QStringLiteral(" che non è codificato")},
        };
        // Stops at the first failed test, so a causal with several faults shows one message at a
        // time.
        for (const auto& [fallita, testo] : prove) {
            if (!fallita) continue;
            rifiuto = QStringLiteral("La causale ") + tra(c.CausaleBanca) +
                      QStringLiteral(" impostata nella ns. banca per gli insoluti ") + testo;
            break;
        }
    }
    if (rifiuto.isEmpty()) return true;
    Avviso(rifiuto);
    return false;
}

// The instalments a posting takes: a head's members by instalment number,
// else the row alone.
QList<TScadDaContab> scadenzeDaContabilizzare(TIntScadForm& f, bool capo)
{
    // For a head the members are read and the head itself gets no registration. The order counts:
    // the last instalment takes the rounding remainder of the charge, and its commit also carries
    // the head's mark. The internal code settles ties between equal instalment numbers.
    QList<TScadDaContab> r;
    leggi(contesto(f),
          QStringLiteral("SELECT NUMERORATA, DATASCADENZA, IMPORTORATA, NUMERODOCUMENTO, DATADOCUMENTO, LINEADOCUMENTO, "
                         "IDDOCUMENTO, CODICEINTERNO, TIPODOC, NOTE FROM EDITASCA WHERE CODICESESSIONE = :SESSIONE AND ") +
              (capo ? QStringLiteral("CODICEINTRAGGRUPP = :CODICE ORDER BY NUMERORATA, CODICEINTERNO")
                    : QStringLiteral("CODICEINTERNO = :CODICE")),
          {{QStringLiteral("SESSIONE"), f.CodiceSessioneEdit.toLongLong()},
           {QStringLiteral("CODICE"), f.CodiceScadenza.toLongLong()}},
          [&r](const plat::Statement& s) {
              const auto v = [&s](const char* n) { return s.fieldByName(QLatin1String(n)); };
              TScadDaContab x;
              x.NumeroRata = v("NUMERORATA").asInteger();
              x.DataScadenza = v("DATASCADENZA").asDate();
              // A null amount is read as 0.
              x.ImportoRata = v("IMPORTORATA").isNull() ? 0.0 : v("IMPORTORATA").asFloat();
              x.NumeroDocumento = v("NUMERODOCUMENTO").asString().trimmed();
              x.DataDocumento = v("DATADOCUMENTO").asDate();
              x.LineaDocumento = v("LINEADOCUMENTO").asString().trimmed();
              x.IdDocumento = v("IDDOCUMENTO").asString().trimmed();
              x.CodiceInterno = v("CODICEINTERNO").asInteger();
              // Null is read as 0; the value 1 is what the summaries show as a credit note.
              x.TipoDoc = qint16(v("TIPODOC").isNull() ? 0 : v("TIPODOC").asInteger());
              x.Note = v("NOTE").asString().trimmed();
              r.append(x);
          });
    return r;
}

// The posted mark of one session row, inside the commit of its
// registration (`registrazione` 0: a head, no registration named).
void segnaContabilizzata(TIntScadForm& f, plat::Transaction& tr, bool pagamento, qint32 codice, qint32 registrazione)
{
    // The two postings keep separate flags and registration numbers, so an instalment can carry
    // both, one after the other.
    const QString sql = pagamento
                            ? QStringLiteral("UPDATE EDITASCA SET CONTABILIZZATO_PAGINS = 1, ID_CONTABILIZZATO_PAGINS = "
                                             ":REGISTRAZIONE WHERE CODICESESSIONE = :SESSIONE AND CODICEINTERNO = :CODICE")
                            : QStringLiteral("UPDATE EDITASCA SET CONTABILIZZATO_INS = 1, ID_CONTABILIZZATO_INS = "
                                             ":REGISTRAZIONE WHERE CODICESESSIONE = :SESSIONE AND CODICEINTERNO = :CODICE");
    qint64 righe = 0;
    try {
        TTabXForm& ctx = contesto(f);
        // Runs on the transaction of the registration, not on the context's main one; this is what
        // makes the mark and the registration stand or fall together.
        plat::Statement s(&ctx.IBDatabase1, &tr);
        // With `registrazione` 0 the column is set to null rather than to 0.
        ImpostaIstruzione(s, sql,
                          {{QStringLiteral("REGISTRAZIONE"), registrazione ? QVariant(registrazione) : QVariant()},
                           {QStringLiteral("SESSIONE"), f.CodiceSessioneEdit.toLongLong()},
                           {QStringLiteral("CODICE"), codice}});
        s.execQuery();
        righe = s.rowsAffected();
        s.close();
    } catch (const plat::DbError& e) {
        // Turned into ErroreMarca so that the caller reports a failed update of the instalments
        // and not a failed registration.
        throw ErroreMarca{e.text()};
    }
    // Session and internal code must find exactly one row. If the row is gone the update succeeds
    // with no rows, and without this test a registration would be committed with no instalment
    // marked.
    if (righe != 1)
        throw ErroreMarca{QStringLiteral("la scadenza cod.int. ") + QString::number(codice) +
                          QStringLiteral(" non è più nella sessione di editazione")};
}

// Writes the registrations in order, each committed with the mark of its
// instalment (and, with the last one, the head's). False when one failed:
// `erroreMarca` or `erroreRegistrazione` has told it (the index of the
// failed one). `scritte`: how many were committed.
struct TEsitoScrittura {
    // Can be above zero while Completa is false: if the third of four fails, 2 were committed and
    // stay so.
    int Scritte = 0;
    bool Completa = false;
};

template <class FM, class FR>
TEsitoScrittura scriviConMarche(TIntScadForm& f, TDataModuleContabF** modulo, bool pagamento, bool capo,
                                const QList<TScadDaContab>& scadenze, std::vector<TRegistrazione>& registrazioni,
                                FM&& erroreMarca, FR&& erroreRegistrazione)
{
    // `registrazioni` must hold one entry for each of `scadenze`, in the same order, since a
    // single index serves both.
    TTabXForm& ctx = contesto(f);
    ctx.IBTransaction1.startIfNeeded();
    TScriviDBRegistrazione scrittore(modulo, ctx.IBTransaction1);
    // Declared outside the loop because the hook below captures it by reference: at each commit it
    // tells which instalment belongs to the registration being written.
    int corrente = 0;
    const qint32 codiceCapo = qint32(f.CodiceScadenza.toLongLong());
    // Called by the writer before it commits, with the transaction in use. An ErroreMarca thrown
    // here is meant to leave through ScriviRegistrazione and reach the first catch below.
    scrittore.PrimaDellaConferma = [&](const TRegistrazione& r, plat::Transaction& tr) {
        segnaContabilizzata(f, tr, pagamento, scadenze[corrente].CodiceInterno, r.PNota.CodiceInterno);
        // The head is marked together with its last member. With three members this happens at
        // index 2; if the second one fails, the head stays unmarked.
        if (capo && corrente == scadenze.size() - 1) segnaContabilizzata(f, tr, pagamento, codiceCapo, 0);
    };
    TEsitoScrittura esito;
    // Stops at the first failure. Registrations already committed are not undone, which is why the
    // result carries a count.
    for (corrente = 0; corrente < scadenze.size(); ++corrente) {
        try {
            scrittore.ScriviRegistrazione(registrazioni[size_t(corrente)]);
        } catch (const ErroreMarca& e) {
            erroreMarca(e.testo);
            return esito;
        } catch (const std::exception& e) {
            erroreRegistrazione(corrente, testoErrore(e));
            return esito;
        }
        // Counted only after ScriviRegistrazione has returned without throwing.
        ++esito.Scritte;
    }
    esito.Completa = true;
    return esito;
}

// After a posting: what was committed belongs to the session.
void dopoScrittura(TIntScadForm& f, const TEsitoScrittura& esito)
{
    // Goes by the count and not by complete success: after a partial failure the session has
    // changed all the same and the list must show the new marks. With nothing committed there is
    // nothing to refresh.
    if (esito.Scritte == 0) return;
    f.SessioneModificata = true;
    riapri(f, f.CodiceScadenza);
}

} // namespace

// Gives PAGATO 2, the state ContabilizzaInsoluto asks for.
void SegnaInsoluto(TIntScadForm& form)
{
    segna(form, {2, "La scadenza selezionata risulta già insoluta",
                 "Scadenza capogruppo: assegnare lo stato di insoluto alla scadenza corrente ed anche alle singole "
                 "scadenze raggruppate?",
                 "Settare insoluta la scadenza selezionata?", "l'assegnazione insoluto"});
}

// Gives PAGATO 3, the state ContabilizzaPagInsoluto asks for.
void SegnaPagInsoluto(TIntScadForm& form)
{
    segna(form, {3, "Per la scadenza selezionata risulta già pagato l'insoluto",
                 "Scadenza capogruppo: assegnare lo stato di insoluto pagato alla scadenza corrente ed anche alle "
                 "singole scadenze raggruppate?",
                 "Settare insoluto pagato della scadenza selezionata?", "l'assegnazione insoluto pagato"});
}

// Posts the unpaid bill: checks on the row, configuration, registrations composed in memory,
// summary and date from the user, then the writing. Nothing is written before the user answers
// yes.
void ContabilizzaInsoluto(TIntScadForm& f)
{
    if (f.ModoStorico || !f.SessioneAperta()) return;
    if (!rigaDiLavoro(f, QStringLiteral("Scadenza raggruppata: impossibile contabilizzare l'insoluto della singola "
                                        "scadenza. Mi posiziono sulla scadenza capogruppo?")))
        return;
    // For a group the state and the posted flag are read on the head, to which rigaDiLavoro has
    // moved.
    if (intero(f, "PAGATO") != 2) {
        Avviso(QStringLiteral("La scadenza selezionata non risulta insoluta"));
        return;
    }
    if (intero(f, "CONTABILIZZATO_INS") == 1) {
        Avviso(QStringLiteral("La scadenza selezionata ha già l'insoluto contabilizzato"));
        return;
    }
    if (!haPagamento(f)) {
        Avviso(kSenzaPagamento);
        return;
    }
    if (intero(f, "CODICENSBANCA") == 0) {
        Avviso(QStringLiteral("La scadenza selezionata non ha la ns. banca impostata"));
        return;
    }
    const bool capo = intero(f, "CODICEINTRAGGRUPP") < 0;
    // Must come before leggiConfigurazione and scadenzeDaContabilizzare, which both read the
    // instalment through this key.
    f.CodiceScadenza = testo(f, "CODICEINTERNO");
    const TConfigurazione c = leggiConfigurazione(f);
    // The second check runs only if the first passes, so the user sees one refusal.
    if (!verificaPagamentoCliente(c) || !verificaBancaCausale(c)) return;
    const QList<TScadDaContab> scadenze = scadenzeDaContabilizzare(f, capo);
    if (scadenze.isEmpty()) {
        Avviso(kNessunaDaContabilizzare);
        return;
    }
    // One share for each instalment read: a charge of 10,00 on a group of three gives 3,33, 3,33
    // and 3,34.
    const QList<double> quote = QuoteSpeseInsoluto(c.Spese, int(scadenze.size()));

    TDataModuleContabF modulo(f.TabX);
    // The writer takes the address of a pointer to the module, so both locals must live until
    // scriviConMarche has returned.
    TDataModuleContabF* cella = &modulo;
    TCausale causale;
    modulo.DecodificaCausale(c.Causale.Codice, causale);
    std::vector<TRegistrazione> registrazioni;
    // Composed before the dialog opens, so that the summary shows the very movements that will be
    // written; only the date is still missing.
    for (int i = 0; i < scadenze.size(); ++i)
        registrazioni.push_back(ComponiRegistrazioneInsoluto(c.Causale, c.Cliente, c.Conto, scadenze[i], quote[i]));

    TContabInsolutForm d(&f, contesto(f).CartellaProgramma);
    d.StaticCausaleCodice->setText(c.Causale.Codice);
    // The decoded description comes first, and the one read with the configuration steps in when
    // it is empty.
    d.StaticCausaleDescrizione->setText(causale.Descrizione.isEmpty() ? c.Causale.Descrizione : causale.Descrizione);
    d.StaticClienteCodice->setText(c.Cliente);
    d.StaticClienteRagSoc->setPlainText(c.RagSoc);
    QStringList righe;
    for (int i = 0; i < scadenze.size(); ++i) {
        righe << IntestazioneRiepilogo(scadenze[i]);
        // One credit note among the instalments is enough to show the notice.
        if (scadenze[i].TipoDoc == 1) d.MostraNotaCredito();
        righe << QString() << QStringLiteral("Descrizione aggiuntiva: ") + registrazioni[size_t(i)].PNota.DescrizioneSupplementare
              << QStringLiteral("Conto              Dare           Avere");
        for (const TPNotaMov& m : registrazioni[size_t(i)].Movimenti) {
            // A copy goes to DecodificaConto, so the decoding cannot alter the account in the
            // registration.
            QString conto = m.Conto, descrizione;
            modulo.DecodificaConto(conto, descrizione);
            righe << RigaMovimentoRiepilogo(conto, descrizione, m.DareAvere, m.ImportoTotale);
        }
        righe << SeparatoreRiepilogo();
    }
    d.MemoRiepilogo->setPlainText(righe.join(QLatin1Char('\n')));
    // The proposal starts from the last date used in this window.
    d.SetDataRegistrazione(modulo.ProponiDataRegistrazione(f.DataUltimaRegistrazione.startOfDay()).date());
    if (d.showModal() != plat::mrYes) return;
    const QDate data = d.DataRegistrazione();
    if (!data.isValid()) return;
    // Remembered as soon as it is confirmed, before the writing, so it is proposed again even if
    // the writing fails.
    f.DataUltimaRegistrazione = data;
    for (TRegistrazione& r : registrazioni) r.PNota.DataRegistrazione = data;

    // False selects the flags of the unpaid bill, and `capo` has the head marked with the last
    // member.
    const TEsitoScrittura esito = scriviConMarche(
        f, &cella, false, capo, scadenze, registrazioni,
        [](const QString& t) { Errore(QStringLiteral("Errore interno durante l'aggiornamento delle scadenze:\r") + t); },
        [&scadenze](int i, const QString& t) {
            // The index is that of the instalment whose registration failed, so the message can
            // name it among those of a group.
            Errore(QStringLiteral("Errore interno durante il salvataggio della registrazione insoluto per la scadenza "
                                  "cod.Int. ") +
                   QString::number(scadenze[i].CodiceInterno) + QStringLiteral(":\r") + t);
        });
    dopoScrittura(f, esito);
}

// Posts the payment of an unpaid bill. Unlike ContabilizzaInsoluto it does not ask for our bank or
// its causal: date and causal come from the dialog, so the registrations can be composed only
// after it has closed.
void ContabilizzaPagInsoluto(TIntScadForm& f)
{
    if (f.ModoStorico || !f.SessioneAperta()) return;
    if (!rigaDiLavoro(f, QStringLiteral("Scadenza raggruppata: impossibile contabilizzare ilpagamento insoluto della "
                                        "singola scadenza. Mi posiziono sulla scadenza capogruppo?")))
        return;
    if (intero(f, "PAGATO") != 3) {
        Avviso(QStringLiteral("Per la scadenza selezionata non risulta pagato l'insoluto"));
        return;
    }
    if (intero(f, "CONTABILIZZATO_PAGINS") == 1) {
        Avviso(QStringLiteral("La scadenza selezionata ha già il pagamento dell'insoluto contabilizzato"));
        return;
    }
    if (!haPagamento(f)) {
        Avviso(kSenzaPagamento);
        return;
    }
    const bool capo = intero(f, "CODICEINTRAGGRUPP") < 0;
    f.CodiceScadenza = testo(f, "CODICEINTERNO");
    const TConfigurazione c = leggiConfigurazione(f);
    // The bank part of the configuration is read as well but not checked, since nothing below uses
    // it.
    if (!verificaPagamentoCliente(c)) return;
    const QList<TScadDaContab> scadenze = scadenzeDaContabilizzare(f, capo);
    if (scadenze.isEmpty()) {
        Avviso(kNessunaDaContabilizzare);
        return;
    }

    QDate data;
    std::optional<TCausalePagamento> causale;
    {
        // The dialog lives in a block of its own and is destroyed before the writing; date and
        // causal are therefore copied out.
        TContPagInsForm d(&f, *f.ModuloScadenze);
        d.StaticClienteCodice->setText(c.Cliente);
        d.StaticClienteRagSoc->setPlainText(c.RagSoc);
        // Proposes the due date of the first instalment, for a group the one with the lowest
        // number.
        d.SetDataRegistrazione(scadenze.first().DataScadenza);
        QStringList righe;
        for (const TScadDaContab& s : scadenze) {
            righe << IntestazioneRiepilogo(s) << SeparatoreRiepilogo();
            if (s.TipoDoc == 1) d.MostraNotaCredito();
        }
        d.MemoRiepilogo->setPlainText(righe.join(QLatin1Char('\n')));
        // A yes without a causal stops too, which is what allows `*causale` to be read further
        // down without another test.
        if (d.showModal() != plat::mrYes || !d.Causale) return;
        data = d.DataRegistrazione;
        causale = d.Causale;
    }

    TTabXForm& ctx = contesto(f);
    TDataModuleContabF modulo(f.TabX);
    TDataModuleContabF* cella = &modulo;
    // The setting is read once and holds for the whole group; a text that is not a number gives 0,
    // hence the plain description.
    const bool descrizioneGruppo = ctx.ValoreTabX(QStringLiteral("StdContabScad"), false).trimmed().toInt() == 1;
    std::vector<TRegistrazione> registrazioni;
    for (const TScadDaContab& s : scadenze) {
        TDatiPagamento dati;
        dati.DataRegistrazione = data;
        // The payment carries the bare instalment amount, without the share of the bank's charge.
        dati.Importo = s.ImportoRata;
        dati.DataDocumento = s.DataDocumento;
        dati.NDocumento = s.NumeroDocumento;
        dati.CodiceSoggetto = c.Cliente;
        dati.ContoSoggetto = c.Conto;
        // With the setting at 1 the text after "*PAG. INS.*" is composed from the session's data
        // for this instalment; otherwise it is made from the document number with the note or the
        // date.
        dati.Descrizione = descrizioneGruppo
                               ? QStringLiteral("*PAG. INS.* ") +
                                     ComponiDescrSupplStd2(ctx.IBDatabase1, TSoggettoPagamento::Cliente,
                                                           qint32(f.CodiceSessioneEdit.toLongLong()), s.CodiceInterno)
                               : DescrizionePagamentoInsoluto(s);
        registrazioni.push_back(ComponiRegistrazionePagamento(*causale, TSoggettoPagamento::Cliente, dati));
    }
    // True selects the flags of the payment, leaving those of the unpaid bill untouched.
    const TEsitoScrittura esito = scriviConMarche(
        f, &cella, true, capo, scadenze, registrazioni,
        [](const QString& t) {
            Errore(QStringLiteral("Errore interno durante l'aggiornamento della sessione di editazione scadenze:\r") + t);
        },
        [](int, const QString& t) { Errore(t); });
    // Called after a failure too, so that the registrations already committed show up in the list.
    dopoScrittura(f, esito);
}

void CollegaInsolutiScadenze(TIntScadForm& form)
{
    // The commands are attached only to a window of type 0; for the other types the four handlers
    // are left as they are.
    if (form.TipoScadenze != 0) return;
    // The handlers capture nothing and receive the window at each call, so they hold no reference
    // to `form` that could outlive it.
    form.SegnaInsoluto = [](TIntScadForm& f) { SegnaInsoluto(f); };
    form.ContabilizzaInsoluti = [](TIntScadForm& f) { ContabilizzaInsoluto(f); };
    form.SegnaPagInsoluto = [](TIntScadForm& f) { SegnaPagInsoluto(f); };
    form.ContabilizzaPagInsoluti = [](TIntScadForm& f) { ContabilizzaPagInsoluto(f); };
}

} // namespace warf
