/*
 * Completes a purchase already in the journal with its two reverse-charge registrations. The
 * form's constructor loads the company settings and the purchase into member fields, and the two
 * generating buttons work from those fields. The first creates a customer from the supplier's
 * data, links it to the supplier and keeps its code in CodiceClienteTransitorio, which the second
 * requires before it builds and stores the sale and the transfer. Database work goes through the
 * main transaction of the shared TTabXForm context, so changes are committed or rolled back with
 * the retaining calls or through the batch writer.
 */
#include "accounting/revcharge/RevCharForm.h"

#include <QFile>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <exception>
#include <memory>
#include <stdexcept>

#include "accounting/contab/ContoForm.h"
#include "accounting/journal/FinestreStrumenti.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "parties/dm/DMCliForF.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

const QString rc = QStringLiteral("\r");

QString virgolette(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

// The pointer form of dynamic_cast gives null for other exception types instead of throwing, so
// those fall through to what(). That text is decoded as UTF-8 because the messages raised here
// contain accented letters or come from toStdString, which encodes as UTF-8.
QString testoErrore(const std::exception& e)
{
    if (const auto* c = dynamic_cast<const ErroreContabilita*>(&e)) return c->testo();
    return QString::fromUtf8(e.what());
}

// A statement on the archive's main transaction, started when needed; one
// that touches no row (the supplier is gone) fails.
void esegui(TTabXForm& ctx, const QString& sql, const ParametriSql& parametri)
{
    ctx.IBTransaction1.startIfNeeded();
    plat::Statement s(&ctx.IBDatabase1, &ctx.IBTransaction1);
    ImpostaIstruzione(s, sql, parametri);
    s.execQuery();
    if (s.rowsAffected() == 0) throw std::runtime_error("il fornitore della registrazione non esiste più");
}

// CONTO of one row of `tabella` (a fixed name), read on the main transaction.
QString contoDi(TTabXForm& ctx, const char* tabella, const QString& codice)
{
    ctx.IBTransaction1.startIfNeeded();
    plat::Statement s(&ctx.IBDatabase1, &ctx.IBTransaction1);
    // A table name cannot be a bound parameter, so it is pasted into the text and must stay a
    // literal chosen by the caller; the code itself is bound.
    ImpostaIstruzione(s, QStringLiteral("SELECT CONTO FROM %1 WHERE CODICE = :CODICE").arg(QLatin1String(tabella)),
                      {{QStringLiteral("CODICE"), codice}});
    s.execQuery();
    // An absent row and a row with a blank account both come back as an empty string, and
    // ButtonGenMovClick handles the two cases alike for the customer.
    return s.eof() ? QString() : TestoCampo(s, "CONTO");
}

// Turns a column name into a quoted SQL identifier, doubling inner quotes, so A"B becomes "A""B".
// Quoted identifiers are case-sensitive, so the name must be spelled as the archive stores it,
// which is what colonnaRiferimento returns.
QString identificatore(const QString& colonna)
{
    QString c = colonna;
    c.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + c + QLatin1Char('"');
}

} // namespace

// The prefix takes 14 characters, the hyphen 1 and a dd/MM/yyyy date 10, leaving 5 of the 30 for
// the document number. A longer number pushes the end of the date out: with 7 characters the text
// would be 32 long, so the last two digits of the year are lost.
QString DescrizioneRevChar(const QString& nDocumento, const QDate& dataDocumento)
{
    return (QStringLiteral("Rif.Ft.Rev.Ch.") + nDocumento + QLatin1Char('-') + plat::dateToStr(dataDocumento)).left(30);
}

// Only composes the two registrations in memory: it reads no archive and checks no account, so the
// caller must have resolved the accounts and causals beforehand. With Importo 122 and Imponibile
// 100 the derived tax is 22, and the two registrations together bring the customer and revenue
// accounts back to zero.
std::pair<TRegistrazione, TRegistrazione> ComponiRegistrazioniRevChar(const TDatiRevChar& d, const TCausale& vendita,
                                                                     const QString& contoIva, const TCausale& giro)
{
    const QString descrizione = DescrizioneRevChar(d.NDocumento, d.DataDocumento);
    const double iva = d.Importo - d.Imponibile;
    // Appends a row and returns a reference to it, so that the caller can complete fields the
    // other rows do not need. Use the reference before appending again, since a further row may
    // move the stored ones.
    auto movimento = [](TMovimenti& m, const QString& conto, const char* da, double totale) -> TPNotaMov& {
        TDataModuleContabF::AggiungiMovimento(m);
        m.back().Conto = conto;
        m.back().DareAvere = QLatin1String(da);
        m.back().ImportoTotale = totale;
        return m.back();
    };

    TRegistrazione v;
    TDataModuleContabF::ResetPNota(v.PNota);
    v.PNota.DataRegistrazione = d.DataRegistrazione;
    v.PNota.Esercizio = QStringLiteral("C");
    v.PNota.Causale = vendita.Codice;
    v.PNota.DescrizioneSupplementare = descrizione;
    // The sale carries the document's number, date, line and id as well as the customer code; the
    // transfer below gets none of these and refers to the document through its description alone.
    v.PNota.NDocumento = d.NDocumento;
    v.PNota.DataDocumento = d.DataDocumento;
    v.PNota.LineaDocumento = d.LineaDocumento;
    v.PNota.IdDocumento = d.IdDocumento;
    v.PNota.TipoRegistroIva = vendita.TipoRegistroIva;
    v.PNota.NRegistroIva = vendita.NRegistroIva;
    v.PNota.CodiceCliente = d.CodiceCliente;
    v.PNota.Importo = d.Importo;
    v.PNota.Imponibile = d.Imponibile;
    v.PNota.FlagCliFor = cfCliente;
    movimento(v.Movimenti, d.ContoCliente, "D", d.Importo);
    movimento(v.Movimenti, d.ContoRicavi, "A", d.Imponibile);
    // The tax row keeps a zero total and carries its amounts in Imponibile and Imposta instead. In
    // the 122/100 example the customer is debited 122, revenue is credited 100, and this row holds
    // 100 taxable and 22 tax.
    TPNotaMov& mIva = movimento(v.Movimenti, contoIva, "A", 0);
    mIva.Imponibile = d.Imponibile;
    mIva.Imposta = iva;
    mIva.CodiceIva = vendita.IvaAutomazioni;

    // The transfer reverses the customer and revenue rows of the sale and puts the difference on
    // the supplier: customer credited 122, revenue debited 100, supplier debited 22. Both sides
    // total 122, so a change to one amount must be matched in the others.
    TRegistrazione g;
    TDataModuleContabF::ResetPNota(g.PNota);
    g.PNota.DataRegistrazione = d.DataRegistrazione;
    g.PNota.Esercizio = QStringLiteral("C");
    g.PNota.Causale = giro.Codice;
    g.PNota.DescrizioneSupplementare = descrizione;
    g.PNota.TipoRegistroIva = giro.TipoRegistroIva;
    g.PNota.NRegistroIva = giro.NRegistroIva;
    g.PNota.Importo = d.Importo;
    g.PNota.FlagCliFor = cfNessuno;
    movimento(g.Movimenti, d.ContoCliente, "A", d.Importo);
    movimento(g.Movimenti, d.ContoRicavi, "D", d.Imponibile);
    movimento(g.Movimenti, d.ContoFornitore, "D", iva);
    return {std::move(v), std::move(g)};
}

// The module is dereferenced at once to get its context and is kept as a plain pointer, so it must
// not be null and must outlive the form.
TRevCharForm::TRevCharForm(QWidget* owner, TDataModuleContabF* modulo, const QString& codiceInterno)
    : plat::Dialog(owner), DMContabF(modulo), TabX(modulo->Contesto()), CodiceInterno(codiceInterno)
{
    setObjectName(QStringLiteral("RevCharForm"));
    TTabXForm& ctx = *TabX;
    setCaption(QStringLiteral("Reverse charge - Utente: ") + ctx.GetNomeUser() + QStringLiteral(" - Ditta: ") +
               ctx.Ditta);
    const QString icona = plat::programFolder() + QStringLiteral("Grafica/RENDIXO.ICO");
    if (QFile::exists(icona)) setIconFile(icona);
    setCentredOnScreen(true);

    auto* l = new QVBoxLayout(this);
    ButtonGenCli = new QPushButton(QStringLiteral("Genera &cliente transitorio Rev. Ch."), this);
    ButtonGenMov = new QPushButton(QStringLiteral("&Genera movimenti integr. Rev. Ch."), this);
    ButtonChiudi = new QPushButton(QStringLiteral("Ch&iudi"), this);
    l->addWidget(ButtonGenCli);
    l->addWidget(ButtonGenMov);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    b->addWidget(ButtonChiudi);
    l->addLayout(b);
    resize(360, 130);
    connect(ButtonGenCli, &QPushButton::clicked, this, plat::guarded([this] { ButtonGenCliClick(); }, this));
    connect(ButtonGenMov, &QPushButton::clicked, this, plat::guarded([this] { ButtonGenMovClick(); }, this));
    connect(ButtonChiudi, &QPushButton::clicked, this, plat::guarded([this] { ButtonChiudiClick(); }, this));

    // The settings are loaded before the registration because colonnaRiferimento, called further
    // down, depends on CampoRifCliRevChar.
    CausaleAcqRevChar = ctx.ValoreTabX(QStringLiteral("CausaleAcqRevChar"), false).trimmed();
    CausaleVenCompRevChar = ctx.ValoreTabX(QStringLiteral("CausaleVenCompRevChar"), false).trimmed();
    CausaleGiroRevChar = ctx.ValoreTabX(QStringLiteral("CausaleGiroRevChar"), false).trimmed();
    CampoRifCliRevChar = ctx.ValoreTabX(QStringLiteral("CampoRifCliRevChar"), false).trimmed();
    ContoRicaviRevChar = ctx.ValoreTabX(QStringLiteral("ContoRicaviRevChar"), false).trimmed();

    bool ok = false;
    const qint64 chiave = codiceInterno.trimmed().toLongLong(&ok);
    // A code that is not a whole number skips the query, leaving the registration fields at their
    // defaults.
    if (ok) {
        const QString colonna = colonnaRiferimento();
        // When the configured column is missing, a typed NULL takes its place, so the query stays
        // valid and RIFCLI can still be read, as empty. The left join likewise keeps the
        // registration readable when its supplier row no longer exists.
        const QString rif = colonna.isEmpty() ? QStringLiteral("CAST(NULL AS VARCHAR(1))")
                                              : QStringLiteral("F.") + identificatore(colonna);
        LeggiRiga(ctx.IBDatabase1,
                  QStringLiteral("SELECT P.DATAREGISTRAZIONE, P.DATADOCUMENTO, P.NDOCUMENTO, P.LINEADOCUMENTO, "
                                 "P.IDDOCUMENTO, P.CODICEFORNITORE, P.IMPORTO, P.IMPONIBILE, ") +
                      rif +
                      QStringLiteral(" AS RIFCLI FROM PNOTA P LEFT JOIN FORNITO F ON F.CODICE = P.CODICEFORNITORE "
                                     "WHERE P.CODICEINTERNO = :CODICE"),
                  {{QStringLiteral("CODICE"), chiave}}, [&](const plat::Statement& s) {
                      DataRegistrazione = s.fieldByName(QStringLiteral("DATAREGISTRAZIONE")).asDate();
                      DataDocumento = plat::dateToStr(s.fieldByName(QStringLiteral("DATADOCUMENTO")).asDate());
                      NDocumento = TestoCampo(s, "NDOCUMENTO");
                      LineaDocumento = TestoCampo(s, "LINEADOCUMENTO");
                      IdDocumento = s.fieldByName(QStringLiteral("IDDOCUMENTO")).asInteger();
                      CodiceFornitore = TestoCampo(s, "CODICEFORNITORE");
                      Importo = s.fieldByName(QStringLiteral("IMPORTO")).asFloat();
                      Imponibile = s.fieldByName(QStringLiteral("IMPONIBILE")).asFloat();
                      CodiceClienteTransitorio = TestoCampo(s, "RIFCLI");
                  });
    }
    // A supplier already linked to a customer must not get a second one, so creation is offered
    // only while the link is empty.
    ButtonGenCli->setEnabled(CodiceClienteTransitorio.isEmpty());
}

// Looks the setting up in the system table of columns rather than trusting it, because the result
// becomes part of SQL text. The setting is upper-cased for the comparison, and TRIM removes the
// padding of the stored name. An empty setting returns early without a query.
QString TRevCharForm::colonnaRiferimento()
{
    if (CampoRifCliRevChar.isEmpty()) return {};
    QString colonna;
    LeggiRiga(TabX->IBDatabase1,
              QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) AS NOME FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                             "'FORNITO' AND TRIM(RDB$FIELD_NAME) = :NOME"),
              {{QStringLiteral("NOME"), CampoRifCliRevChar.toUpper()}},
              [&](const plat::Statement& s) { colonna = TestoCampo(s, "NOME"); });
    return colonna;
}

void TRevCharForm::ButtonGenCliClick()
{
    if (!Conferma(QStringLiteral("Creare un cliente transitorio per il fornitore della registrazione corrente?")))
        return;
    TTabXForm& ctx = *TabX;
    // The module receives the address of this local pointer, so the pointer is declared first:
    // locals are destroyed in reverse order and it therefore outlives the module on every return.
    TTabXForm* slot = TabX;
    auto cliFor = std::make_unique<TDataModuleCliForF>(&slot);
    QString codice;
    cliFor->NuovoCliente(codice);
    if (codice.isEmpty()) return;
    if (!InputQuery(QStringLiteral("Nuovo cliente"), QStringLiteral("Codice"), codice, this)) return;
    // The code can be edited in the dialog, so it is trimmed and checked for emptiness again
    // before the duplicate test; otherwise a code of blanks would go through.
    codice = codice.trimmed();
    if (codice.isEmpty()) return;
    if (cliFor->CodiceClienteGiaInUso(codice)) {
        Avviso(QStringLiteral("Attenzione: il codice inserito è già in uso"));
        return;
    }

    QString conto;
    {
        // Cancelling the account dialog does not stop the creation: the customer is then inserted
        // with a null CONTO, and ButtonGenMovClick refuses to post until it has a valid account.
        TContoForm f(this, DMContabF, codice, QString(), 0);
        if (f.showModal() == plat::mrOk) f.ContoSelezionato(conto);
    }

    try {
        // The values are copied from the supplier inside the statement. If the supplier is gone
        // the SELECT yields nothing, no row is inserted, and esegui throws, which leads to the
        // rollback below.
        esegui(ctx,
               QStringLiteral("INSERT INTO CLIENTI (CODICE, CONTO, RAGSOC, INDIRIZZO, PI, TIPOPAESE, ALLEGATOIVA, "
                              "DATACREAZIONE) SELECT :CODICE, :CONTO, RAGSOC, INDIRIZZO, PI, 'C', 0, CURRENT_DATE "
                              "FROM FORNITO WHERE CODICE = :FORNITORE"),
               {{QStringLiteral("CODICE"), codice},
                {QStringLiteral("CONTO"), conto.isEmpty() ? QVariant() : QVariant(conto)},
                {QStringLiteral("FORNITORE"), CodiceFornitore}});
        ctx.IBTransaction1.commitRetaining();  // the lists sharing the context stay open
    } catch (const std::exception& e) {
        if (ctx.IBTransaction1.inTransaction()) ctx.IBTransaction1.rollbackRetaining();
        Errore(QStringLiteral("Errore interno durante la creazione del nuovo cliente ") + rc + testoErrore(e));
        return;
    }

    // Linking is a second unit of work, after the customer has been committed. A failure here
    // rolls back the link alone and the new customer stays in CLIENTI.
    try {
        const QString colonna = colonnaRiferimento();
        if (colonna.isEmpty())
            throw std::runtime_error(("il campo " + virgolette(CampoRifCliRevChar) + " non esiste nei fornitori")
                                         .toStdString());
        esegui(ctx,
               QStringLiteral("UPDATE FORNITO SET ") + identificatore(colonna) +
                   QStringLiteral(" = :CODICE WHERE CODICE = :FORNITORE"),
               {{QStringLiteral("CODICE"), codice}, {QStringLiteral("FORNITORE"), CodiceFornitore}});
        ctx.IBTransaction1.commitRetaining();  // the lists sharing the context stay open
    } catch (const std::exception& e) {
        if (ctx.IBTransaction1.inTransaction()) ctx.IBTransaction1.rollbackRetaining();
        Errore(QStringLiteral("Errore interno durante l'associazione del cliente al fornitore ") + rc + testoErrore(e));
    }

    cliFor.reset();
    ButtonGenCli->setEnabled(false);
    // Kept in the form so that ButtonGenMovClick can run straight away without rereading the
    // supplier.
    CodiceClienteTransitorio = codice;
    Informazione(QStringLiteral("Creato cliente transitorio"));
}

void TRevCharForm::ButtonGenMovClick()
{
    if (CodiceClienteTransitorio.isEmpty()) {
        Avviso(QStringLiteral("Attenzione: manca il cliente transitorio"));
        return;
    }
    if (!Conferma(QStringLiteral("Generare i movimenti integrativi Reverse Charge?"))) return;
    TTabXForm& ctx = *TabX;

    TCausale vendita, giro;
    DMContabF->DecodificaCausale(CausaleVenCompRevChar, vendita);
    QString contoIva;
    // Takes the first non-empty account among rows 1 to 7 whose TipoImporto is 5. A matching row
    // with no account does not end the search, and contoIva stays empty when none qualifies.
    for (int i = 1; i <= 7 && contoIva.isEmpty(); ++i)
        if (vendita.Righe[size_t(i)].TipoImporto == 5) contoIva = vendita.Righe[size_t(i)].Conto;
    DMContabF->DecodificaCausale(CausaleGiroRevChar, giro);

    TDatiRevChar d;
    d.DataRegistrazione = DataRegistrazione;
    d.NDocumento = NDocumento;
    // The form holds the document date as text, while the composed registrations need a QDate.
    plat::strToDate(DataDocumento, d.DataDocumento);
    d.LineaDocumento = LineaDocumento;
    d.IdDocumento = IdDocumento;
    d.Importo = Importo;
    d.Imponibile = Imponibile;
    d.ContoRicavi = ContoRicaviRevChar;
    d.CodiceCliente = CodiceClienteTransitorio;
    try {
        d.ContoFornitore = contoDi(ctx, "FORNITO", CodiceFornitore);
        d.ContoCliente = contoDi(ctx, "CLIENTI", CodiceClienteTransitorio);
    } catch (const std::exception& e) {
        Errore(QStringLiteral("Errore interno durante la lettura dei conti ") + rc + testoErrore(e));
        return;
    }
    // A transit customer left without account (its account dialog was
    // cancelled) would post the sale on no account.
    if (d.ContoCliente.isEmpty() || !DMContabF->EsisteConto(d.ContoCliente)) {
        Avviso(QStringLiteral("Attenzione: il cliente compensativo di riferimento ") +
               virgolette(CodiceClienteTransitorio) + QStringLiteral(" ha il conto ") + virgolette(d.ContoCliente) +
               QStringLiteral(" che non è codificato"));
        return;
    }

    auto [regVendita, regGiro] = ComponiRegistrazioniRevChar(d, vendita, contoIva, giro);
    // The writer gets the address of this local pointer, which must therefore be declared before
    // it and live at least as long.
    TDataModuleContabF* modulo = DMContabF;
    ctx.IBTransaction1.startIfNeeded();
    TScriviDBRegistrazione scrittore(&modulo, ctx.IBTransaction1);
    // The sale and the transfer are committed together: a transfer that
    // fails takes the sale back, so that the invoice is not left half
    // integrated (and refused as already posted on the next attempt). The
    // protocols are assigned afterwards, each by its own commit.
    try {
        // The batch opened here spans both writes and ends in one of two ways: ConfermaLotto after
        // the transfer, or AnnullaLotto in whichever catch is reached. A new exit between these
        // points must close it too.
        scrittore.IniziaLotto();
        scrittore.ScriviRegistrazione(regVendita);
    } catch (const std::exception& e) {
        scrittore.AnnullaLotto();
        Errore(QStringLiteral("Errore interno durante il salvataggio della registrazione vendita compensativa:") + rc +
               testoErrore(e));
        return;
    }
    try {
        scrittore.ScriviRegistrazione(regGiro);
        scrittore.ConfermaLotto();
    } catch (const std::exception& e) {
        scrittore.AnnullaLotto();
        Errore(QStringLiteral("Errore interno durante il salvataggio della registrazione giro compensativo:") + rc +
               testoErrore(e));
        return;
    }
    try {
        // ComponiRegistrazioniRevChar does not assign CodiceInterno, so this belongs after the
        // registrations have been written. By now the batch is confirmed, and an error here no
        // longer takes the registrations back.
        DMContabF->AssegnaNProtocolloPNota(QString::number(regVendita.PNota.CodiceInterno), true, ctx.IBTransaction1);
    } catch (const std::exception& e) {
        Errore(QStringLiteral("Anomalia durante la gestione del n° protocollo della registrazione vendita compensativa:") +
               rc + testoErrore(e));
        return;
    }
    // The sale always asks for a protocol, the transfer only when its causal names a VAT register
    // by both type and non-zero number.
    if (!giro.TipoRegistroIva.isEmpty() && giro.NRegistroIva != 0) {
        try {
            DMContabF->AssegnaNProtocolloPNota(QString::number(regGiro.PNota.CodiceInterno), true, ctx.IBTransaction1);
        } catch (const std::exception& e) {
            Errore(QStringLiteral("Anomalia durante la gestione del n° protocollo della registrazione giro compensativo:") +
                   rc + testoErrore(e));
            return;
        }
    }
    Informazione(QStringLiteral("Generazione effettuata"));
    close();
}

void TRevCharForm::ButtonChiudiClick() { close(); }

void RegistraAperturaRevChar()
{
    RegistraApertura(Finestre::RevCharForm, [](TRichiestaApertura& r) {
        // Both levels are tested, the slot and the context it points to, and a request without
        // either is ignored silently.
        if (!r.SlotContesto || !*r.SlotContesto) return;
        try {
            // The module is a local declared before the form, so the form that points to it is
            // destroyed first. The modal call keeps both alive until the window closes.
            TDataModuleContabF modulo(r.SlotContesto);
            if (!modulo.Connesso()) return;
            TRevCharForm finestra(r.Padre, &modulo, r.Codice);
            finestra.showModal();
        } catch (const std::exception& e) {
            Errore(QStringLiteral("Errore interno durante l'apertura della finestra Reverse charge ") + rc +
                   testoErrore(e));
        }
    });
}

} // namespace warf
