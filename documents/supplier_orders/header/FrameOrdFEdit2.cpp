/*
 * Builds and runs the header form of a supplier order: it lays out the boxes, fills them for a new
 * or a stored order, and writes them back as columns. Inizializza has to run before either Setta
 * method, because it binds the queries and loads the operator list they select from. Typing a
 * supplier or payment code clears the old description and starts a timer that decodes the new one,
 * while leaving the supplier box hooks the supplier, which brings its payment and currency into
 * the order. Memorizza validates, compares the edits with the stored row when due dates exist,
 * settles the transport reason, and hands over to scrivi. The campo values are the stored row and
 * the boxes are the edited one, so the two can differ until the save.
 */
#include "documents/supplier_orders/header/FrameOrdFEdit2.h"

#include <QHBoxLayout>

#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/editor/RicercheTestata.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/tipidoc/DialoghiTestata.h"
#include "documents/supplier_orders/header/RegoleTestataOrdF.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

// Settings and flag columns arrive as text, and just "1" counts as on, with blanks around it
// ignored: " 1 " is true, while "", "0" and "true" are false.
bool acceso(const QString& v) { return v.trimmed() == QLatin1String("1"); }

// A typed date that is not one (an empty box is none).
bool dataNonValida(const QString& testo)
{
    // The empty test comes first because an empty box is a legitimate missing date, which scrivi
    // passes on through DataONull; it must not block the save.
    return !testo.trimmed().isEmpty() && !DataImpostata(TestoInData(testo));
}

} // namespace

// ---------------------------------------------------------------- construction

TFrameOrdFEdit2::TFrameOrdFEdit2(QWidget* parent) : TFrameTestataDocumento(parent)
{
    setObjectName(QStringLiteral("FrameOrdFEdit2"));
    creaPulsantiFinestra();
    ButtonScadenze = pulsante(QStringLiteral("Scadenze"), "ButtonScadenze");
    // Stays hidden until Inizializza reads AbilitaScadOrdF. The hidden state also matters to
    // scadenzePresenti, which takes it to mean that due dates are not in use.
    ButtonScadenze->hide();
    ButtonDataNumero = pulsante(QStringLiteral("     &Data / Numero"), "ButtonDataNumero");
    ButtonCodiceCliente = pulsante(QStringLiteral("&1.Fornitore"), "ButtonCodiceFornitore");
    ButtonEditaCliente = pulsante(QStringLiteral("&2.Edita for."), "ButtonEditaFornitore");
    ButtonPagamento = pulsante(QStringLiteral("&Pagamento"), "ButtonPagamento");
    ButtonBanca = pulsante(QStringLiteral("&Banca"), "ButtonBanca");
    ButtonNote = pulsante(QStringLiteral("Note"), "ButtonNote");
    ButtonTipoDoc = pulsante(QStringLiteral("Tipo Doc."), "ButtonTipoDoc");
    ButtonTipoDoc->setFlat(true);

    creaIdentita();
    EditTotale = casella("EditTotale", 0, true);
    EditCodiceCliente = casella("EditCodiceFornitore", 10);
    ComboOperatore = scelta("ComboOperatore");
    EditDataConsegna = casellaData("EditDataConsegna");
    EditDecorrenzaPagamento = casellaData("EditDecorrenzaPagamento");
    EditPagamento = casella("EditPagamento", 10);
    StaticPagamento = etichetta("StaticPagamento");
    EditCodiceBanca = casella("EditCodiceBanca", 10);
    EditBanca = casella("EditBanca", 60);
    EditCodiceBancaABI = casella("EditCodiceBancaABI", 5);
    EditCodiceSportelloCAB = casella("EditCodiceSportelloCAB", 5);
    EditContoCorrente = casella("EditContoCorrente", 20);
    EditIBAN = casella("EditIBAN", 34);
    MemoNote = memo("MemoNote", 60);
    ComboTipoDoc = scelta("ComboTipoDoc");
    creaEtichetteTipo();
    fornitore_ = creaEtichetteParte();
    CheckNoEcommerce = spunta("CheckNoEcommerce", QStringLiteral("No e-commerce"));
    PanelStampato = creaPannelloStampato();
    CheckTestoRapido = spunta("CheckTestoRapido", QStringLiteral("testo rapido"));

    // ---- layout: identity and type, the supplier, the order's own fields,
    // payment and bank, notes and flags; buttons at the right.
    TGrigliaTestata g = apriGriglia(ButtonDataNumero);
    // Each row is filled at g.Riga, which is advanced by hand, so a widget added after the wrong
    // increment lands on another row. The left pair starts at column 0 and the right one at column
    // 3, which leaves column 2 free for a description such as StaticPagamento.
    g.Coppia(didascalia("Operatore", ComboOperatore), ComboOperatore, 0, 2);
    g.Coppia(didascalia("Data Cons.", EditDataConsegna), EditDataConsegna, 3);
    ++g.Riga;
    g.Coppia(ButtonPagamento, EditPagamento, 0);
    g.Griglia->addWidget(StaticPagamento, g.Riga, 2);
    g.Coppia(didascalia("Decorr. Pag.", EditDecorrenzaPagamento), EditDecorrenzaPagamento, 3);
    ++g.Riga;
    g.Coppia(ButtonBanca, EditCodiceBanca, 0);
    // Spans one row and three columns, 2 to 4, so the bank name fills the rest of the row beside
    // its code.
    g.Griglia->addWidget(EditBanca, g.Riga, 2, 1, 3);
    ++g.Riga;
    g.Coppia(didascalia("ABI", EditCodiceBancaABI), EditCodiceBancaABI, 0);
    g.Coppia(didascalia("CAB", EditCodiceSportelloCAB), EditCodiceSportelloCAB, 3);
    ++g.Riga;
    g.Coppia(didascalia("c/c", EditContoCorrente), EditContoCorrente, 0);
    g.Coppia(didascalia("IBAN", EditIBAN), EditIBAN, 3, 2);
    ++g.Riga;
    g.Coppia(ButtonNote, MemoNote, 0, 4);
    ++g.Riga;
    chiudiGriglia(g,
                  {CheckNoEcommerce, PanelStampato, CheckTestoRapido, new QLabel(QStringLiteral("Tot. imp."), this),
                   EditTotale},
                  {ButtonMemorizza, ButtonAnnulla, ButtonTesto, ButtonScadenze});

    // ---- events
    auto guard = [this](auto f) { return plat::guarded(f, this); };
    collegaTimer(TimerCodiceFornitore, 400, [this] { TimerCodiceFornitoreTimer(); });
    collegaTimer(TimerPagamento, 400, [this] { DecodificaPagamento(); });
    connect(EditCodiceCliente, &QLineEdit::textChanged, this, [this] { EditCodiceFornitoreChange(); });
    connect(EditPagamento, &QLineEdit::textChanged, this, [this] {
        // The old description goes at once, so it never stands beside a code it does not belong
        // to; the new one is read when the timer fires, which spares a query for every keystroke.
        // This also runs when code calls setText with a different value, so loading an order or
        // hooking a supplier decodes the payment too.
        StaticPagamento->clear();
        TimerPagamento.start();
    });
    connect(EditLinea, &QLineEdit::textChanged, this, guard([this] { mostraImmagineLinea(); }));
    // The activated signal comes from a choice made by the user, not from setCurrentIndex. Code
    // that selects a type itself must therefore call DecodificaTipoDocumento afterwards, as both
    // Setta methods do.
    connect(ComboTipoDoc, &QComboBox::activated, this, guard([this] { DecodificaTipoDocumento(); }));
    connect(ButtonCodiceCliente, &QPushButton::clicked, this, guard([this] { ButtonCodiceFornitoreClick(); }));
    connect(ButtonEditaCliente, &QPushButton::clicked, this, guard([this] { ButtonEditaFornitoreClick(); }));
    connect(ButtonPagamento, &QPushButton::clicked, this, guard([this] { ButtonPagamentoClick(); }));
    connect(ButtonBanca, &QPushButton::clicked, this, guard([this] { ButtonBancaClick(); }));
    connect(ButtonNote, &QPushButton::clicked, this, guard([this] { ButtonNoteClick(); }));
    connect(ButtonDataNumero, &QPushButton::clicked, this, guard([this] { ButtonDataNumeroClick(); }));
    casellaCodice(EditCodiceFornitore, [this] { EditCodiceFornitoreExit(); }, TInvio::Avanti);
}

// The timer's handler writes to StaticPagamento, so a pending decode is stopped before the frame's
// widgets are torn down.
TFrameOrdFEdit2::~TFrameOrdFEdit2() { TimerPagamento.stop(); }

// ---------------------------------------------------------------- operations of the window

void TFrameOrdFEdit2::Inizializza()
{
    CollegaAusiliari(ctx(), Transazione2, QueryAux1, QueryAux2);
    ComboOperatore->clear();
    // ComboCodOperatore and the combo's entries run in parallel, both starting with a blank entry
    // for "no operator". The first operator read is at index 1 in both, and selezionaOperatore and
    // scrivi rely on that match, so add to or sort both lists together.
    ComboCodOperatore = {QString()};
    QStringList descrizioni{QString()};
    ImpostaIstruzione(QueryAux1, QStringLiteral("SELECT CODICE, DESCRIZIONE FROM OPERATOR ORDER BY DESCRIZIONE"), {});
    for (QueryAux1.open(); !QueryAux1.eof(); QueryAux1.next()) {
        ComboCodOperatore << QueryAux1.field(0)->asString();
        descrizioni << QueryAux1.field(1)->asString();
    }
    QueryAux1.close();
    ComboOperatore->addItems(descrizioni);
    ButtonScadenze->setVisible(acceso(impostazione(QStringLiteral("AbilitaScadOrdF"))));
    ModoContabScad = acceso(impostazione(QStringLiteral("ModoContabScad")));
    // The panel's enabled state is more than looks: scrivi leaves STAMPATO out of the stored
    // columns while it is disabled.
    PanelStampato->setEnabled(acceso(impostazione(QStringLiteral("ConsentiManAvanzDDTFatt"), true)));
}

void TFrameOrdFEdit2::selezionaOperatore(const QString& codice)
{
    const int i = codice.isEmpty() ? -1 : ComboCodOperatore.indexOf(codice.trimmed());
    // An empty code, and one that is no longer in the list (indexOf gives -1), both fall back to
    // the blank entry 0. Saving after that stores no operator.
    ComboOperatore->setCurrentIndex(i > 0 ? i : 0);
}

void TFrameOrdFEdit2::SettaPerInserimento(const QString& id)
{
    // Clearing comes first, since the steps below fill in the new identity, the operator and the
    // proposed type, and a later clear would wipe them.
    svuotaControlli();
    const QStringList operatore = mostraIdentitaNuova(QStringLiteral("ORDF"), id, {QStringLiteral("OPERATORE")});
    if (!operatore.isEmpty()) selezionaOperatore(operatore[0]);
    // No supplier is hooked yet and no currency is set, so nothing from the order shown before can
    // carry over into the new one.
    FornitoreAgganciato.clear();
    Valuta = {};
    CaricaTipiDocumento();
    propostaTipoLinea();
    DecodificaTipoDocumento();
}

void TFrameOrdFEdit2::SettaPerEditazione()
{
    mostraIdentita();
    // The types must be loaded before selezionaTipo can find the stored one, and the decode comes
    // last because it works on the selected type.
    CaricaTipiDocumento();
    selezionaTipo(campo("TIPODOCUMENTO"));
    DecodificaTipoDocumento();
    // The stored supplier counts as hooked: leaving its unchanged box
    // never replaces the order's payment or asks for its currency.
    EditCodiceFornitore->setText(campo("CODICECLIENTE"));
    // Read back from the box rather than from the column, so the hooked code is exactly the text
    // that the box now holds. The setText above has already cleared the supplier's labels and
    // started the timer that fills them again.
    FornitoreAgganciato = EditCodiceFornitore->text();
    selezionaOperatore(campo("OPERATORE"));
    const std::pair<QLineEdit*, const char*> caselle[] = {
        {EditDataConsegna, "DATACONSEGNA"},
        {EditPagamento, "CODICEPAGAMENTO"},
        {EditCodiceBanca, "CODICEBANCA"},
        {EditBanca, "BANCA"},
        {EditCodiceBancaABI, "CODICEBANCAABI"},
        {EditCodiceSportelloCAB, "CODICESPORTELLOCAB"},
        {EditContoCorrente, "NCONTOCORRENTE"},
        {EditDecorrenzaPagamento, "DECORRENZAPAGAMENTO"},
        {EditIBAN, "CODICEIBAN"},
    };
    for (const auto& [e, colonna] : caselle) e->setText(campo(colonna));
    MemoNote->setPlainText(campo("NOTE"));
    // The currency has no box among those created here. Valuta carries the three values from the
    // stored row to scrivi, and AgganciaFornitore passes it to proponiValuta when a supplier is
    // hooked.
    Valuta = {campo("MOSTRAINVALUTA"), campo("DIVISA"), campo("CAMBIO")};
    CheckNoEcommerce->setChecked(acceso(campo("NOECOMMERCE")));
    CheckStampato->setChecked(acceso(campo("STAMPATO")));
    const QString totale = campo("TOTALEIMPONIBILE");
    double valoreTotale = 0;
    // A total that reads as a number is shown with two decimals, so 12.5 gets a second decimal
    // digit; text that does not parse is shown as stored rather than as zero.
    EditTotale->setText(plat::strToFloat(totale, valoreTotale) ? FormattaNumeroFormato(QStringLiteral("0.00"), valoreTotale)
                                                              : totale);
}

void TFrameOrdFEdit2::AbilitaControlli(bool abilita)
{
    for (QPushButton* b : {ButtonMemorizza, ButtonAnnulla, ButtonDataNumero, ButtonCodiceCliente, ButtonTesto,
                           ButtonEditaCliente, ButtonTipoDoc, ButtonPagamento})
        b->setEnabled(abilita);
}

void TFrameOrdFEdit2::CaricaTipiDocumento() { caricaTipiLinea(ComboTipoDocCauTrasDef); }

void TFrameOrdFEdit2::DecodificaTipoDocumento() { decodificaTipo(); }

void TFrameOrdFEdit2::DecodificaPagamento()
{
    // Stopped first so that a decode does not leave another one pending for the same text.
    TimerPagamento.stop();
    StaticPagamento->setText(descrizionePagamento(EditPagamento->text()));
}

void TFrameOrdFEdit2::DecodificaBanca()
{
    // The bank's description as it is, without its agency.
    TBancaTestata b;
    // With no context or no matching bank the boxes are left as they are. A caller that wants no
    // leftovers from another bank has to clear them beforehand, as ButtonBancaClick does.
    if (!ctx() || !LeggiBancaTestata(QueryAux1, EditCodiceBanca->text(), b, false)) return;
    EditBanca->setText(b.Banca);
    EditCodiceBancaABI->setText(b.Abi);
    EditCodiceSportelloCAB->setText(b.Cab);
    EditContoCorrente->setText(b.Conto);
}

// ---------------------------------------------------------------- supplier

void TFrameOrdFEdit2::EditCodiceFornitoreChange()
{
    // The labels are emptied right away and the wait starts over at each change, so the lookup
    // runs for the code the user stopped at and not for the partial ones.
    fornitore_.Svuota();
    TimerCodiceFornitore.stop();
    TimerCodiceFornitore.start();
}

void TFrameOrdFEdit2::TimerCodiceFornitoreTimer()
{
    decodificaParte(TimerCodiceFornitore, EditCodiceFornitore, QStringLiteral("FORNITO"), fornitore_);
}

void TFrameOrdFEdit2::EditCodiceFornitoreExit() { uscitaParte([this] { AgganciaFornitore(); }); }

void TFrameOrdFEdit2::AgganciaFornitore()
{
    TRientro rientro(inUscita_);
    const QString codice = EditCodiceFornitore->text();
    // Recorded before the lookup, so the code counts as hooked even when there is no context or
    // the supplier turns out not to exist.
    FornitoreAgganciato = codice;
    if (!ctx()) return;
    const bool sopra = impostazione(QStringLiteral("TipoAssCliForDoc")) == QLatin1String("SOVRASTANTE");
    // The left join keeps a supplier whose INFO7 matches no currency: its row still comes back,
    // with null currency fields. An empty result therefore means that the supplier itself is
    // missing. The cast lets the currency code be compared with INFO7 as text.
    ImpostaIstruzione(QueryAux1,
                      QStringLiteral("SELECT A.INFO7, D.DESCRIZIONE, D.CAMBIO, A.CODICEPAGAMENTO FROM FORNITO A "
                                     "LEFT JOIN DIVISE D ON CAST(D.CODICE AS VARCHAR(20)) = A.INFO7 WHERE A.CODICE = :C"),
                      {{QStringLiteral("C"), codice}});
    QueryAux1.open();
    if (QueryAux1.eof()) {
        QueryAux1.close();
        Avviso(QStringLiteral("Attenzione: impostato codice fornitore inesistente"));
        return;
    }
    // Nulls become empty strings, and the four values are copied out before the query is closed,
    // because the fields are not to be read after that.
    auto t = [this](int i) { return QueryAux1.field(i)->isNull() ? QString() : QueryAux1.field(i)->asString().trimmed(); };
    const QString divisa = t(0), descrizione = t(1), cambio = t(2), pagamento = t(3);
    QueryAux1.close();
    // A payment already on the order is kept unless TipoAssCliForDoc is SOVRASTANTE. With "30" in
    // the box and "60" on the supplier, the box stays at "30" normally and becomes "60" when
    // overriding; an overriding supplier with no payment empties the box.
    if (EditPagamento->text().isEmpty() || sopra) EditPagamento->setText(pagamento);
    proponiValuta(Valuta, sopra, divisa, descrizione, cambio);
}

void TFrameOrdFEdit2::ButtonCodiceFornitoreClick()
{
    scegliParte(EditCodiceFornitore, Finestre::RicercaFornitore, [this] { AgganciaFornitore(); });
}

void TFrameOrdFEdit2::ButtonEditaFornitoreClick()
{
    // Two callbacks are passed: one hooks the supplier, the other refreshes its labels. The second
    // is needed for an unchanged code, since textChanged does not fire when the text stays the
    // same.
    editaParte(EditCodiceFornitore, Finestre::RicercaFornitore, QStringLiteral("Attenzione: codice fornitore inesistente"),
               [this] { AgganciaFornitore(); }, [this] { EditCodiceFornitoreChange(); });
}

// ---------------------------------------------------------------- payment, bank, notes

void TFrameOrdFEdit2::ButtonPagamentoClick()
{
    EditPagamento->setFocus();
    QString codice;
    // The box changes just when the search returns a choice, and its textChanged then starts the
    // decoding of the description. Focus is put back afterwards because the search can take it
    // away.
    if (RicercaPagamentoTestata(ModuloDocumenti, ctx(), ModoContabScad, EditPagamento->text(), codice))
        EditPagamento->setText(codice);
    EditPagamento->setFocus();
}

void TFrameOrdFEdit2::ButtonBancaClick()
{
    QString codice;
    if (!RicercaBancaTestata(ctx(), ModuloDocumenti ? ModuloDocumenti->CodiceProgetto : 202, EditCodiceBanca->text(),
                             codice))
        return;
    // Cleared only once a bank has been chosen, so a cancelled search loses nothing. If the read
    // in DecodificaBanca then fails, the details of the previous bank do not remain beside the new
    // code.
    for (QLineEdit* e : {EditCodiceBancaABI, EditCodiceSportelloCAB, EditContoCorrente, EditBanca}) e->clear();
    EditCodiceBanca->setText(codice);
    DecodificaBanca();
}

void TFrameOrdFEdit2::ButtonNoteClick()
{
    TNoteForm f(this, MemoNote->toPlainText(), QStringLiteral("Note"), QStringLiteral("Note:"), false);
    // The dialog works on a copy of the text, so closing it any other way than with OK leaves the
    // notes untouched.
    if (f.showModal() == plat::mrOk) MemoNote->setPlainText(f.MemoNote->toPlainText());
}

// ---------------------------------------------------------------- date and number

bool TFrameOrdFEdit2::scadenzePresenti(const QString& data, const QString& numero, const QString& fornitore)
{
    // Due dates are looked up only in ModoContabScad, with the due-date button enabled and a
    // supplier given. isHidden is used rather than isVisible, because it tells whether the button
    // itself was hidden and does not turn true merely because a parent window is not on screen.
    if (!ModoContabScad || ButtonScadenze->isHidden() || fornitore.isEmpty() || !ModuloDocumenti) return false;
    return ModuloDocumenti->VerificaEsistenzaScadOrdFor(data, numero, EditLinea->text(), fornitore);
}

void TFrameOrdFEdit2::ButtonDataNumeroClick()
{
    // Uses the date, number and supplier now in the boxes, whereas Memorizza asks the same
    // question with the stored values.
    cambiaDataNumero(scadenzePresenti(EditDataDocumento->text(), EditNDocumento->text(), EditCodiceFornitore->text()),
                     [this](TCambioDataNumDocForm& f) { return VerificaDataNumero(f); });
}

bool TFrameOrdFEdit2::VerificaDataNumero(TCambioDataNumDocForm& f)
{
    // The date and number under test are those typed in the dialog; the ID and the line still come
    // from this frame.
    const QString data = f.EditDataDoc->text();
    return numeroLibero(QStringLiteral("ORDF"), DataONull(DataDigitata(data)), data, f.EditNumeroDoc->text(),
                        EditID->text(), EditLinea->text(), true);
}

// ---------------------------------------------------------------- store

bool TFrameOrdFEdit2::Memorizza(const QString& id, TModoTestata modo)
{
    // Moving the focus on makes the box being edited run its exit handling before its value is
    // checked and stored, which matters when the save comes from a shortcut that does not move
    // focus. The supplier box is left out because its exit is run explicitly further down, after
    // the checks.
    if (QWidget* w = focusWidget(); w && isAncestorOf(w) && w != EditCodiceFornitore) focusNextChild();
    if (dataNonValida(EditDataConsegna->text())) {
        Avviso(QStringLiteral("Specificare una data valida per \"Data Cons.\""));
        EditDataConsegna->setFocus();
        return false;
    }
    if (dataNonValida(EditDecorrenzaPagamento->text())) {
        Avviso(QStringLiteral("Specificare una data valida per \"Decorr. Pag.\""));
        EditDecorrenzaPagamento->setFocus();
        return false;
    }
    if (TipoSelezionato().isEmpty()) {
        Avviso(QString::fromUtf8("Attenzione: è necessario specificare un tipo documento"));
        ComboTipoDoc->setFocus();
        return false;
    }
    // Only a stored order can have due dates that depend on it. They are sought under the stored
    // date, number and supplier, since the boxes may already hold other values.
    if (modo == TModoTestata::Modifica &&
        scadenzePresenti(campo("DATADOCUMENTO"), campo("NDOCUMENTO"), campo("CODICECLIENTE"))) {
        // Valid dates are brought to one format so that two spellings of the same day do not count
        // as a change; anything else is compared as trimmed text.
        const auto data = [](const QString& s) {
            const QDate d = DataDigitata(s);
            return d.isValid() ? plat::dateToStr(d) : s.trimmed();
        };
        // The current and the stored references list the same eight values in the same order. A
        // field added to one must be added to the other at the same place, or unrelated values are
        // compared.
        const TRiferimentiScadOrdF ora{EditCodiceFornitore->text(), EditCodiceBanca->text(),  EditBanca->text(),
                                       EditCodiceBancaABI->text(),  EditCodiceSportelloCAB->text(),
                                       EditContoCorrente->text(),   EditPagamento->text(),
                                       data(EditDecorrenzaPagamento->text())};
        const TRiferimentiScadOrdF memorizzati{campo("CODICECLIENTE"), campo("CODICEBANCA"),       campo("BANCA"),
                                               campo("CODICEBANCAABI"), campo("CODICESPORTELLOCAB"),
                                               campo("NCONTOCORRENTE"), campo("CODICEPAGAMENTO"),
                                               data(campo("DECORRENZAPAGAMENTO"))};
        const QString motivo = CambioVietatoDaScadenze(ora, memorizzati);
        if (!motivo.isEmpty()) {
            Avviso(QStringLiteral("Attenzione: sono presenti delle scadenze.\r") + motivo);
            return false;
        }
    }
    const int i = ComboTipoDoc->currentIndex();
    // The proposed transport reason sits at the same index as the type in the combo. With nothing
    // selected the index is -1 and the proposal is empty.
    const QString proposta = i >= 0 && i < ComboTipoDocCauTrasDef.size() ? ComboTipoDocCauTrasDef[i] : QString();
    bool conCausale = false;
    switch (CausaleTestataOrdF(modo, proposta, modo == TModoTestata::Modifica ? campo("CAUSALETRASPORTO") : QString(),
                               TipoSelezionato(), campo("TIPODOCUMENTO"))) {
    case TCausaleTestataOrdF::Scrivi:
        conCausale = true;
        break;
    case TCausaleTestataOrdF::Chiedi:
        // Answering no does not stop the save: the order is stored and its transport reason is
        // left out of the columns.
        conCausale = Conferma(QStringLiteral("Attenzione: il tipo documento selezionato propone una causale trasporto "
                                             "differente da quella attualmente associata al documento. Cambiare la causale?"));
        break;
    case TCausaleTestataOrdF::Lascia:
        break;
    }
    // A pending exit of the supplier box hooks the supplier first.
    if (EditCodiceFornitore->hasFocus()) EditCodiceFornitoreExit();
    // The module's current type follows the saved one only if it was already set; an empty one
    // stays empty.
    if (ModuloDocumenti && !ModuloDocumenti->TipoDocCorrente.isEmpty()) ModuloDocumenti->TipoDocCorrente = TipoSelezionato();
    return scrivi(id, modo, conCausale);
}

bool TFrameOrdFEdit2::scrivi(const QString& id, TModoTestata modo, bool conCausale)
{
    const int i = ComboTipoDoc->currentIndex();
    const int o = ComboOperatore->currentIndex();
    TColonneTestata colonne;
    auto metti = [&colonne](const char* colonna, const QVariant& valore) { colonne.Metti(colonna, valore); };
    metti("DATADOCUMENTO", DataONull(EditDataDocumento->text()));
    metti("NDOCUMENTO", TestoTalQuale(EditNDocumento->text()));
    metti("TIPODOCUMENTO", TestoTalQuale(TipoSelezionato()));
    // The supplier's code is kept in the column named CODICECLIENTE, the same one that
    // SettaPerEditazione and the due-date checks read.
    metti("CODICECLIENTE", TestoTalQuale(EditCodiceFornitore->text()));
    if (conCausale) metti("CAUSALETRASPORTO", TestoTalQuale(ComboTipoDocCauTrasDef.value(i)));
    // Index 0 is the blank entry and -1 means no selection; both give an empty QVariant, so no
    // operator is stored. Index 2 stores the code of the second operator read by Inizializza.
    metti("OPERATORE", o > 0 && o < ComboCodOperatore.size() ? NumeroONull(ComboCodOperatore[o]) : QVariant());
    metti("DATACONSEGNA", DataONull(EditDataConsegna->text()));
    metti("CODICEPAGAMENTO", TestoTalQuale(EditPagamento->text()));
    metti("CODICEBANCA", TestoTalQuale(EditCodiceBanca->text()));
    metti("BANCA", TestoONull(EditBanca->text()));
    metti("CODICEBANCAABI", TestoTalQuale(EditCodiceBancaABI->text()));
    metti("CODICESPORTELLOCAB", TestoTalQuale(EditCodiceSportelloCAB->text()));
    metti("NCONTOCORRENTE", TestoONull(EditContoCorrente->text()));
    metti("DECORRENZAPAGAMENTO", DataONull(EditDecorrenzaPagamento->text()));
    metti("CODICEIBAN", TestoONull(EditIBAN->text()));
    metti("NOTE", TestoONull(MemoNote->toPlainText()));
    metti("MOSTRAINVALUTA", TestoTalQuale(Valuta.MostraInValuta));
    metti("DIVISA", TestoTalQuale(Valuta.Divisa));
    metti("CAMBIO", NumeroONull(Valuta.Cambio, true));
    metti("NOECOMMERCE", CheckNoEcommerce->isChecked() ? 1 : 0);
    // With the panel disabled the user could not have set the flag, so the column is not passed at
    // all instead of being passed as "0".
    if (PanelStampato->isEnabled()) metti("STAMPATO", CheckStampato->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    return memorizzaTestata(colonne, QStringLiteral("ORDF"), id, modo);
}

} // namespace warf
