/*
 * Checks the payment causal chosen for a customer or supplier, builds the accounting registration
 * from it, and runs the input field where its id is typed. VerificaCausalePagamento reads the
 * causal's row and resolves its accounting causal, default accounts and extra expenses into a
 * TCausalePagamento, while ContoSoggettoPagamento finds the account of the customer or supplier. A
 * failed check in either shows one warning and returns nullopt or an empty string.
 * ComponiRegistrazionePagamento then works from those results without repeating the checks, so
 * they have to come first. TCampoCausalePag does its own delayed lookup, just to display title and
 * description.
 */
#include "accounting/payments/CausalePagamento.h"

#include <QLineEdit>
#include <QToolButton>
#include <algorithm>
#include <vector>

#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

void avviso(const QString& testo, QWidget* padre)
{
    plat::messageDlg(testo, plat::MsgType::Warning, plat::mbOK, 0, padre);
}

QString tra(const QString& t) { return QStringLiteral("\"") + t + QStringLiteral("\""); }

// The typed id as the key of a payment causal; false for a text that is no
// whole number.
bool idCausale(const QString& testo, qint32& id)
{
    // toInt also fails on empty text and on values beyond 32 bits, and id is then 0. Blanks around
    // the number are accepted: " 12 " gives 12.
    bool ok = false;
    id = testo.trimmed().toInt(&ok);
    return ok;
}

} // namespace

// The name is concatenated into the SQL because a table name cannot be a bound parameter; the id
// typed by the user is always bound.
QString TabellaCausaliPagamento(TSoggettoPagamento tipo)
{
    return tipo == TSoggettoPagamento::Cliente ? QStringLiteral("CAUPAGC") : QStringLiteral("CAUPAGF");
}

// The checks run in order of dependency and stop at the first failure, so the user sees one
// warning at a time. With transazione given, the causal's row is read inside the caller's
// transaction; otherwise IBTransaction1 is used. Either one is started if needed and is not ended
// here.
std::optional<TCausalePagamento> VerificaCausalePagamento(TSoggettoPagamento tipo, const QString& testo,
                                                          TDataModuleContabF& modulo, QWidget* padre,
                                                          plat::Transaction* transazione)
{
    const QString causalePag = QStringLiteral("Attenzione: la causale pagamento ") + tra(testo);
    if (testo.isEmpty()) {
        avviso(QStringLiteral("Impostare una causale pagamento"), padre);
        return std::nullopt;
    }
    TTabXForm& ctx = *modulo.Contesto();
    qint32 id = 0;
    TCausalePagamento c;
    c.Id = testo;
    QString causale;
    {
        // trovata first means "the text is a number" and then "the row exists". Text such as "abc"
        // therefore skips the query and ends in the same warning as an unknown id.
        bool trovata = idCausale(testo, id);
        if (trovata) {
            plat::Transaction& tr = transazione ? *transazione : ctx.IBTransaction1;
            tr.startIfNeeded();
            plat::Statement s(&ctx.IBDatabase1, &tr);
            s.setSql(QStringLiteral("SELECT CAUSALECONTABILE, SPESEAGGIUNTIVEDA, CONTOSPESEAGGIUNTIVE, "
                                    "IMPORTOSPESEAGGIUNTIVE, RIPDATANUM, RIPDATANUMDESC FROM ") +
                     TabellaCausaliPagamento(tipo) + QStringLiteral(" WHERE ID = :ID"));
            s.setParam(QStringLiteral("ID"), id);
            s.execQuery();
            trovata = !s.eof();
            if (trovata) {
                causale = s.fieldByName(QStringLiteral("CAUSALECONTABILE")).asString().trimmed();
                c.SegnoSpese = s.fieldByName(QStringLiteral("SPESEAGGIUNTIVEDA")).asString().trimmed();
                c.ContoSpese = s.fieldByName(QStringLiteral("CONTOSPESEAGGIUNTIVE")).asString().trimmed();
                c.ImportoSpese = s.fieldByName(QStringLiteral("IMPORTOSPESEAGGIUNTIVE")).asFloat();
                // The value 1 alone switches these two flags on; any other number leaves them off.
                c.RiportaDataNumero = s.fieldByName(QStringLiteral("RIPDATANUM")).asInteger() == 1;
                c.RiportaDescrizione = s.fieldByName(QStringLiteral("RIPDATANUMDESC")).asInteger() == 1;
            }
            s.close();
        }
        if (!trovata) {
            avviso(causalePag + QStringLiteral(" non è codificata"), padre);
            return std::nullopt;
        }
    }
    if (causale.isEmpty()) {
        avviso(causalePag + QStringLiteral(" non ha la causale contabile assegnata"), padre);
        return std::nullopt;
    }
    const QString conCausale = causalePag + QStringLiteral(" ha la causale contabile ") + tra(causale);
    // Fills c.CausaleContabile, whose Righe supply the default accounts below and whose Codice and
    // CliFor are used when the registration is composed.
    if (!modulo.DecodificaCausale(causale, c.CausaleContabile)) {
        avviso(conCausale + QStringLiteral(" che non è codificata"), padre);
        return std::nullopt;
    }
    int trovati = 0;
    // Takes the first two rows with an account, reading from index 1, and ignores the rest. With
    // accounts on rows 2, 5 and 6, row 2 becomes the first default, row 5 the second, and row 6 is
    // never looked at.
    for (int i = 1; i <= 7 && trovati < 2; ++i) {
        const TRigaCausale& r = c.CausaleContabile.Righe[size_t(i)];
        if (r.Conto.trimmed().isEmpty()) continue;
        (trovati == 0 ? c.ContoPredefinito1 : c.ContoPredefinito2) = r.Conto.trimmed();
        (trovati == 0 ? c.SegnoPredefinito1 : c.SegnoPredefinito2) = r.DA.trimmed();
        ++trovati;
    }
    if (trovati == 0) {
        avviso(conCausale + QStringLiteral(" che non ha nessun conto predefinito configurato"), padre);
        return std::nullopt;
    }
    // The second sign is required only together with a second account. With a single account the
    // other side is derived later as the opposite of the first sign.
    if (c.SegnoPredefinito1.isEmpty() || (!c.ContoPredefinito2.isEmpty() && c.SegnoPredefinito2.isEmpty())) {
        avviso(conCausale + QStringLiteral(" con i segni incompleti per i conti predefiniti"), padre);
        return std::nullopt;
    }
    // Two defaults on the same side could not balance: a payment of 100 with both on "D" would
    // post 200 against nothing.
    if (!c.ContoPredefinito2.isEmpty() && c.SegnoPredefinito1 == c.SegnoPredefinito2) {
        avviso(conCausale + QStringLiteral(" con i conti predefiniti aventi lo stesso segno"), padre);
        return std::nullopt;
    }
    // ContoPredefinito2 may legitimately be empty, in which case the account of the customer or
    // supplier takes its place, so the empty entry is skipped.
    for (const QString& conto : {c.ContoPredefinito1, c.ContoPredefinito2}) {
        if (conto.isEmpty() || modulo.EsisteConto(conto)) continue;
        avviso(conCausale + QStringLiteral(" con un conto predefinito ") + tra(conto) +
                   QStringLiteral(" che non è codificato"),
               padre);
        return std::nullopt;
    }
    // With sign, account and amount all missing the causal simply has no extra expenses and is
    // valid. Once one of them is filled in, all three must be right: an account with amount 0 and
    // no sign goes on to fail the sign check.
    if (c.SegnoSpese.isEmpty() && c.ContoSpese.isEmpty() && !(c.ImportoSpese > 0)) return c;
    const QString spese = causalePag + QStringLiteral(" ha le spese aggiuntive");
    // The comparison is exact, so "d" is refused. The composition later compares this sign with
    // those of the movements to decide which one absorbs the expenses.
    if (c.SegnoSpese != QLatin1String("D") && c.SegnoSpese != QLatin1String("A")) {
        avviso(spese + QStringLiteral(" con segno ") + tra(c.SegnoSpese) + QStringLiteral(" non valido"), padre);
        return std::nullopt;
    }
    if (!(c.ImportoSpese > 0)) {
        avviso(spese + QStringLiteral(" con importo ") +
                   tra(FormattaNumeroFormato(QStringLiteral("###,###,##0"), c.ImportoSpese)) +
                   QStringLiteral(" non valido"),
               padre);
        return std::nullopt;
    }
    if (c.ContoSpese.isEmpty()) {
        avviso(spese + QStringLiteral(" senza conto di appoggio"), padre);
        return std::nullopt;
    }
    if (!modulo.EsisteConto(c.ContoSpese)) {
        avviso(spese + QStringLiteral(" con il conto ") + tra(c.ContoSpese) + QStringLiteral(" che non è codificato"),
               padre);
        return std::nullopt;
    }
    return c;
}

// Returns the trimmed account once it is known to exist, or an empty string after a warning. The
// result serves as ContoSoggetto, which the registration uses when the causal has a single default
// account.
QString ContoSoggettoPagamento(TSoggettoPagamento tipo, const QString& codice, TDataModuleContabF& modulo,
                               QWidget* padre)
{
    const QString soggetto = (tipo == TSoggettoPagamento::Cliente ? QStringLiteral("Attenzione: il cliente ")
                                                                  : QStringLiteral("Attenzione: il fornitore ")) +
                             tra(codice);
    TTabXForm& ctx = *modulo.Contesto();
    bool trovato = false;
    QString conto;
    {
        // The block destroys the statement and the read transaction before any warning opens, so
        // neither lives on while a message waits for the user.
        TransazioneLettura tr(&ctx.IBDatabase1);
        plat::Statement s(&ctx.IBDatabase1, tr.get());
        s.setSql(QStringLiteral("SELECT CONTO FROM ") +
                 (tipo == TSoggettoPagamento::Cliente ? QStringLiteral("CLIENTI") : QStringLiteral("FORNITO")) +
                 QStringLiteral(" WHERE CODICE = :CODICE"));
        s.setParam(QStringLiteral("CODICE"), codice);
        s.execQuery();
        trovato = !s.eof();
        if (trovato) conto = s.fieldByName(QStringLiteral("CONTO")).asString().trimmed();
        s.close();
    }
    if (!trovato) {
        avviso(soggetto + QStringLiteral(" non è codificato"), padre);
        return QString();
    }
    if (conto.isEmpty()) {
        avviso(soggetto + QStringLiteral(" non ha il conto"), padre);
        return QString();
    }
    if (!modulo.EsisteConto(conto)) {
        avviso(soggetto + QStringLiteral(" ha il conto ") + tra(conto) + QStringLiteral(" che non è codificato"), padre);
        return QString();
    }
    return conto;
}

// Expects a causal that passed VerificaCausalePagamento: a first account with its sign and, if
// there is a second, the opposite sign. Yields two movements, plus a third when there are
// expenses. Nothing is read from or written to the database.
TRegistrazione ComponiRegistrazionePagamento(const TCausalePagamento& causale, TSoggettoPagamento tipo,
                                             const TDatiPagamento& dati)
{
    TRegistrazione r;
    TDataModuleContabF::ResetPNota(r.PNota);
    r.Movimenti.clear();
    TPNota& p = r.PNota;
    p.DataRegistrazione = dati.DataRegistrazione;
    p.Esercizio = QStringLiteral("C");
    p.Causale = causale.CausaleContabile.Codice;
    // The header carries the bare payment; expenses appear in the movements alone.
    p.Importo = dati.Importo;
    if (causale.RiportaDataNumero) {
        p.DataDocumento = dati.DataDocumento;
        p.NDocumento = dati.NDocumento;
        p.LineaDocumento = dati.LineaDocumento;
        p.IdDocumento = dati.IdDocumento;
    }
    const TCliFor cf = causale.CausaleContabile.CliFor;
    // The code is copied only when the kind of payment and the accounting causal agree. A customer
    // payment on a causal meant for suppliers leaves both codes as ResetPNota set them.
    if (tipo == TSoggettoPagamento::Cliente && cf == cfCliente) p.CodiceCliente = dati.CodiceSoggetto;
    if (tipo == TSoggettoPagamento::Fornitore && cf == cfFornitore) p.CodiceFornitore = dati.CodiceSoggetto;
    if (causale.RiportaDescrizione) p.DescrizioneSupplementare = dati.Descrizione;
    // This flag follows the kind of payment and not the CliFor of the causal.
    if (dati.SegnaSoggetto) p.FlagCliFor = tipo == TSoggettoPagamento::Cliente ? cfCliente : cfFornitore;

    // The movement on the side opposite to the expenses absorbs them.
    const auto movimento = [&](const QString& conto, const QString& segno) {
        TDataModuleContabF::AggiungiMovimento(r.Movimenti);
        TPNotaMov& m = r.Movimenti.back();
        m.Conto = conto;
        m.DareAvere = segno;
        // Keeps the two sides equal. With a payment of 100, expenses of 2 on "D" and accounts on
        // "D" and "A", the "D" movement is 100, the "A" movement 102, and the expense movement
        // below adds 2 on "D": 102 on both sides.
        m.ImportoTotale = dati.Importo + (causale.ConSpese() && causale.SegnoSpese != segno ? causale.ImportoSpese : 0);
    };
    movimento(causale.ContoPredefinito1, causale.SegnoPredefinito1);
    // Without a second default account the counterpart is ContoSoggetto, placed on the side
    // opposite to the first: "D" gives "A", anything else gives "D".
    if (!causale.ContoPredefinito2.isEmpty())
        movimento(causale.ContoPredefinito2, causale.SegnoPredefinito2);
    else
        movimento(dati.ContoSoggetto,
                  causale.SegnoPredefinito1 == QLatin1String("D") ? QStringLiteral("A") : QStringLiteral("D"));
    if (causale.ConSpese()) {
        TDataModuleContabF::AggiungiMovimento(r.Movimenti);
        TPNotaMov& m = r.Movimenti.back();
        m.Conto = causale.ContoSpese;
        m.DareAvere = causale.SegnoSpese;
        m.ImportoTotale = causale.ImportoSpese;
    }
    return r;
}

namespace {

// A null type counts as 0 and gives "+", 1 gives "-", and other values give no sign.
QString segnoDocumento(const plat::Value& tipoDoc)
{
    if (tipoDoc.isNull() || tipoDoc.asInteger() == 0) return QStringLiteral("+");
    return tipoDoc.asInteger() == 1 ? QStringLiteral("-") : QString();
}

// Document numbers in their order: whole numbers by value (9 before 10),
// before any other text, which goes by its characters.
bool primaNumero(const QString& a, const QString& b)
{
    bool na = false, nb = false;
    const qint64 va = a.toLongLong(&na), vb = b.toLongLong(&nb);
    if (na && nb) return va < vb;
    // Mixed pairs need this rule to keep the order consistent for sorting. Comparing them as text
    // would give a circle: 9 before 10 by value, "10" before "5A" and "5A" before "9" by
    // characters.
    if (na != nb) return na;
    return a < b;
}

} // namespace

// Builds the description from the due-date row of the session, or returns an empty string if that
// row is missing. When other rows are grouped under codiceInterno, their numbers replace the row's
// own number, but the due date still comes from the row itself.
QString ComponiDescrSupplStd2(plat::Database& db, TSoggettoPagamento tipo, qint32 codiceSessione, qint32 codiceInterno)
{
    TransazioneLettura tr(&db);
    plat::Statement s(&db, tr.get());
    s.setSql(QStringLiteral("SELECT DATASCADENZA, NUMERODOCUMENTO, TIPODOC FROM EDITASCA WHERE CODICESESSIONE = "
                            ":SESSIONE AND CODICEINTERNO = :CODICE"));
    s.setParam(QStringLiteral("SESSIONE"), codiceSessione);
    s.setParam(QStringLiteral("CODICE"), codiceInterno);
    s.execQuery();
    if (s.eof()) return QString();
    const QDate scadenza = s.fieldByName(QStringLiteral("DATASCADENZA")).asDate();
    const QString numero = s.fieldByName(QStringLiteral("NUMERODOCUMENTO")).asString().trimmed();
    const QString segno = segnoDocumento(s.fieldByName(QStringLiteral("TIPODOC")));
    // The values are already copied out, so the same statement can be closed and given its second
    // query.
    s.close();

    struct Coppia {
        QString numero, segno;
        bool operator==(const Coppia&) const = default;
    };
    std::vector<Coppia> coppie;
    s.setSql(QStringLiteral("SELECT NUMERODOCUMENTO, TIPODOC FROM EDITASCA WHERE CODICESESSIONE = :SESSIONE AND "
                            "CODICEINTRAGGRUPP = :CODICE1 UNION SELECT NUMERODOCUMENTO, TIPODOC FROM ") +
             (tipo == TSoggettoPagamento::Cliente ? QStringLiteral("SCADCLI") : QStringLiteral("SCADFOR")) +
             QStringLiteral(" WHERE CODICEINTRAGGRUPP = :CODICE2"));
    s.setParam(QStringLiteral("SESSIONE"), codiceSessione);
    s.setParam(QStringLiteral("CODICE1"), codiceInterno);
    s.setParam(QStringLiteral("CODICE2"), codiceInterno);
    s.execQuery();
    for (; !s.eof(); s.next()) {
        Coppia c{s.fieldByName(QStringLiteral("NUMERODOCUMENTO")).asString().trimmed(),
                 segnoDocumento(s.fieldByName(QStringLiteral("TIPODOC")))};
        // UNION drops rows that are equal as stored; this also drops those that become equal after
        // trimming or sign mapping, such as types null and 0, which both give "+".
        if (std::find(coppie.begin(), coppie.end(), c) == coppie.end()) coppie.push_back(c);
    }
    s.close();
    // Ties, such as one number with both signs or "7" and "007", stay in the order they were read.
    std::stable_sort(coppie.begin(), coppie.end(),
                     [](const Coppia& a, const Coppia& b) { return primaNumero(a.numero, b.numero); });

    QString t = QStringLiteral("EF.FT. n.");
    if (coppie.empty()) {
        if (segno == QLatin1String("-")) t += segno;
        t += numero;
    } else {
        for (size_t i = 0; i < coppie.size(); ++i) {
            // A leading "+" is left out but a leading "-" is kept. Numbers 10 with "+" and 9 with
            // "-" are sorted to 9, 10 and give "EF.FT. n.-9+10".
            if (i > 0 || coppie[i].segno == QLatin1String("-")) t += coppie[i].segno;
            t += coppie[i].numero;
        }
    }
    return t + QStringLiteral(" sc.") + scadenza.toString(QStringLiteral("dd/MM/yyyy"));
}

// ---------------------------------------------------------------- causal field

TCampoCausalePag::TCampoCausalePag(QWidget* padre, TDataModuleContabF** moduloContabile, TSoggettoPagamento tipo,
                                   const QString& didascalia)
    : QObject(padre), modulo_(moduloContabile), tipo_(tipo)
{
    // The widgets and this object are children of padre, which deletes them. modulo_ points to the
    // caller's module pointer and is dereferenced at each use, so the module may be created after
    // this field but must exist before a click or a lookup.
    ButtonCausalePag = new QToolButton(padre);
    ButtonCausalePag->setText(didascalia);
    ButtonCausalePag->setToolButtonStyle(Qt::ToolButtonTextOnly);
    EditCausalePag = new QLineEdit(padre);
    StaticCausalePagTitolo = new QLineEdit(padre);
    StaticCausalePagDescrizione = new QLineEdit(padre);
    for (QLineEdit* e : {StaticCausalePagTitolo, StaticCausalePagDescrizione}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    TimerCausalePag.setInterval(200);
    // The timer repeats by itself, so its handler has to stop it.
    TimerCausalePag.setSingleShot(false);
    connect(ButtonCausalePag, &QToolButton::clicked, this,
            [this] { plat::runGuarded([this] { ButtonCausalePagClick(); }, EditCausalePag); });
    // textChanged also fires for setText, so an id picked from the search is looked up just like a
    // typed one.
    connect(EditCausalePag, &QLineEdit::textChanged, this, [this] { EditCausalePagChange(); });
    connect(&TimerCausalePag, &QTimer::timeout, this,
            [this] { plat::runGuarded([this] { TimerCausalePagTimer(); }, EditCausalePag); });
}

void TCampoCausalePag::ButtonCausalePagClick()
{
    QString scelta;
    if (tipo_ == TSoggettoPagamento::Cliente)
        (*modulo_)->RicercaCauPagC(EditCausalePag->text(), scelta);
    else
        (*modulo_)->RicercaCauPagF(EditCausalePag->text(), scelta);
    // An empty choice leaves the field and its descriptions untouched.
    if (scelta.isEmpty()) return;
    EditCausalePag->setFocus();
    EditCausalePag->setText(scelta);
}

// Each change restarts the 200 ms wait, so typing "125" quickly causes one lookup rather than
// three. The descriptions are cleared at once, so that an old title does not stand beside a new id
// in the meantime.
void TCampoCausalePag::EditCausalePagChange()
{
    TimerCausalePag.stop();
    StaticCausalePagTitolo->clear();
    StaticCausalePagDescrizione->clear();
    TimerCausalePag.start();
}

void TCampoCausalePag::TimerCausalePagTimer()
{
    // Stopped before anything can return, otherwise the query would run again every 200 ms.
    TimerCausalePag.stop();
    qint32 id = 0;
    // Incomplete or unknown ids leave the descriptions blank without a warning, since the user may
    // still be typing; VerificaCausalePagamento is where they are reported.
    if (EditCausalePag->text().isEmpty() || !idCausale(EditCausalePag->text(), id)) return;
    TTabXForm& ctx = *(*modulo_)->Contesto();
    ctx.IBTransaction1.startIfNeeded();
    plat::Statement s(&ctx.IBDatabase1, &ctx.IBTransaction1);
    s.setSql(QStringLiteral("SELECT TITOLO, DESCRIZIONE FROM ") + TabellaCausaliPagamento(tipo_) +
             QStringLiteral(" WHERE ID = :ID"));
    s.setParam(QStringLiteral("ID"), id);
    s.execQuery();
    if (s.eof()) return;
    StaticCausalePagTitolo->setText(s.fieldByName(QStringLiteral("TITOLO")).asString());
    StaticCausalePagDescrizione->setText(s.fieldByName(QStringLiteral("DESCRIZIONE")).asString());
}

} // namespace warf
