/*
 * Builds the dialogs that choose the kind of insert, confirm a deletion and collect the code of a
 * new article. The first two only offer a choice, which stays in their radio group after they
 * close. In TInsCodForm the code is typed or comes from a composition window, whose results are
 * copied into the form's fields; ChiusuraRitorno then checks them and sets mrOk. On that result
 * onClose hands the form to the OnChiusura callback, which can still keep it open. The position of
 * an entry in the article type group carries meaning throughout, so the entries, the index tests
 * and TipoArticoloInserimento must change together.
 */
#include "articles/insert/DialoghiInserimento.h"

#include <QGridLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "articles/codes/DialoghiCodice.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/search/RicercaDialoghi.h"
#include "platform/ui/HandlerGuard.h"
#include "framework/ui/dialogs/Segnalazioni.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// The entries' values are their positions as text: indici(2) gives "0" and "1".
QStringList indici(int n)
{
    QStringList r;
    for (int i = 0; i < n; ++i) r << QString::number(i);
    return r;
}

// Ok and Cancel (or "&Si" and "&No") at the bottom right.
QHBoxLayout* pulsanti(plat::Dialog* d, QPushButton*& ok, const QString& testoOk, QPushButton*& annulla,
                      const QString& testoAnnulla)
{
    // The buttons belong to the dialog, while the layout has no parent until the caller adds it to
    // its own. Modal results are left to the caller, because not every Ok may close at once.
    auto* b = new QHBoxLayout;
    b->addStretch();
    ok = new QPushButton(testoOk, d);
    ok->setObjectName(QStringLiteral("ButtonOk"));
    ok->setDefault(true);
    annulla = new QPushButton(testoAnnulla, d);
    annulla->setObjectName(QStringLiteral("ButtonCancel"));
    b->addWidget(ok);
    b->addWidget(annulla);
    return b;
}

} // namespace

// Turns the position in RadioTipoArticolo into the type's code letter, so this list keeps the
// order of the entries in TInsCodForm: 1 (Prod. finito) gives "F", 4 (Semilavorato) gives "S". A
// position out of range, such as -1 for no choice, gives "C".
QString TipoArticoloInserimento(int voce)
{
    static const QStringList codici = {QStringLiteral("C"), QStringLiteral("F"), QStringLiteral("L"), QStringLiteral("B"),
                                       QStringLiteral("S")};
    return codici.value(voce, QStringLiteral("C"));
}

// ---------------------------------------------------------------- Tipo inserimento

TSceltaInsCodForm::TSceltaInsCodForm(QWidget* parent) : plat::Dialog(parent)
{
    setObjectName(QStringLiteral("SceltaInsCodForm"));
    setCaption(QStringLiteral("Tipo inserimento"));
    setCentredOnScreen(true);
    auto* l = new QVBoxLayout(this);
    RadioTipoInserimento = new TGruppoScelte(
        QString(), {QStringLiteral("Inserimento base"), QStringLiteral("Inserimento avanzato (calzature)")}, indici(2), this);
    RadioTipoInserimento->setObjectName(QStringLiteral("RadioTipoInserimento"));
    RadioTipoInserimento->SetItemIndex(0);
    l->addWidget(RadioTipoInserimento);
    l->addLayout(pulsanti(this, ButtonOk, QStringLiteral("Ok"), ButtonCancel, QStringLiteral("Cancel")));
    // There is nothing to check here, so both buttons close the dialog directly.
    setButtonModalResult(ButtonOk, plat::mrOk);
    setButtonModalResult(ButtonCancel, plat::mrCancel);
}

// ---------------------------------------------------------------- Conferma eliminazione

TConfDelMagForm::TConfDelMagForm(QWidget* parent) : plat::Dialog(parent)
{
    setObjectName(QStringLiteral("ConfDelMagForm"));
    setCaption(QStringLiteral("Conferma eliminazione"));
    setCentredOnScreen(true);
    auto* l = new QVBoxLayout(this);
    auto* domanda = new QLabel(QStringLiteral("Confermare l'eliminazione?"), this);
    QFont f = domanda->font();
    f.setBold(true);
    domanda->setFont(f);
    l->addWidget(domanda);
    RadioCancella = new TGruppoScelte(QStringLiteral(" L'articolo corrente ha dei listini netti collegati "),
                                      {QStringLiteral("Cancella articolo senza pulire il listino"),
                                       QStringLiteral("Cancella articolo anche dal listino")},
                                      indici(2), this);
    RadioCancella->setObjectName(QStringLiteral("RadioCancella"));
    // The preset choice leaves the price lists alone, so that clearing them takes a deliberate
    // step.
    RadioCancella->SetItemIndex(0);
    l->addWidget(RadioCancella);
    l->addLayout(pulsanti(this, ButtonSi, QStringLiteral("&Si"), ButtonNo, QStringLiteral("&No")));
    // "Si" answers mrOk and "No" mrCancel, so callers must test for mrOk and not for a yes result.
    setButtonModalResult(ButtonSi, plat::mrOk);
    setButtonModalResult(ButtonNo, plat::mrCancel);
}

// ---------------------------------------------------------------- Inserimento articolo

TInsCodForm::TInsCodForm(QWidget* owner, TDataModuleWarf* modulo) : plat::Dialog(owner), modulo_(modulo)
{
    setObjectName(QStringLiteral("InsCodForm"));
    setCaption(QStringLiteral("Inserimento articolo"));
    setCentredOnScreen(true);
    auto* l = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    EditCodice = new QLineEdit(this);
    EditCodice->setObjectName(QStringLiteral("EditCodice"));
    // This limit concerns typing; a code set by a composition window may be longer, which is why
    // ChiusuraRitorno measures it again.
    LimitaDigitazione(EditCodice, 30);
    EditCodice->setMinimumWidth(EditCodice->fontMetrics().horizontalAdvance(QString(24, QLatin1Char('M'))));
    EditEstensione = new QLineEdit(this);
    EditEstensione->setObjectName(QStringLiteral("EditEstensione"));
    // QLineEdit applies this limit to setText as well, so an extension coming from the carton
    // window is also cut to three characters.
    EditEstensione->setMaxLength(3);
    EditEstensione->setMaximumWidth(EditEstensione->fontMetrics().horizontalAdvance(QStringLiteral("MMMMM")) + 12);
    ButtonCodice = EtichettaPulsante(QStringLiteral("Codice articolo"), EditCodice, this);
    ButtonEstensione = EtichettaPulsante(QStringLiteral("Est."), EditEstensione, this);
    g->addWidget(ButtonCodice, 0, 0, Qt::AlignLeft);
    g->addWidget(ButtonEstensione, 0, 1, Qt::AlignLeft);
    g->addWidget(EditCodice, 1, 0);
    g->addWidget(EditEstensione, 1, 1);
    l->addLayout(g);

    // The order is fixed by the code that reads the index: 2 and 3 choose the composition window
    // in ButtonComponiCodiceClick, and 4 shows the extra buttons. The optional entry therefore has
    // to stay last.
    QStringList voci = {QStringLiteral("Componente"), QStringLiteral("Prod. finito"), QStringLiteral("Servizio"),
                        QStringLiteral("Cartone")};
    // Without a module or context, or when the setting cannot be read, the dialog still opens,
    // just without the Semilavorato entry.
    bool semilavorati = false;
    try {
        semilavorati = modulo_ && modulo_->Contesto() &&
                       modulo_->Contesto()->ValoreTabX(QStringLiteral("AbilitaSemilavorati"), false) == QStringLiteral("1");
    } catch (const std::exception&) {
    }
    if (semilavorati) voci << QStringLiteral("Semilavorato");
    auto* riga = new QHBoxLayout;
    RadioTipoArticolo = new TGruppoScelte(QStringLiteral("Tipo articolo"), voci, indici(int(voci.size())), this);
    RadioTipoArticolo->setObjectName(QStringLiteral("RadioTipoArticolo"));
    RadioTipoArticolo->SetItemIndex(0);
    // Connected after the first SetItemIndex, because the handler uses buttons that are created
    // further down. A change toggles two radio buttons, one off and one on; testing `on` runs the
    // handler once.
    for (int i = 0; i < RadioTipoArticolo->Count(); ++i)
        connect(RadioTipoArticolo->Voce(i), &QRadioButton::toggled, this, [this](bool on) {
            if (on) RadioTipoArticoloClick();
        });
    riga->addWidget(RadioTipoArticolo);
    auto* codici = new QVBoxLayout;
    ButtonComponiCodice = new QPushButton(QStringLiteral("&Componi codice"), this);
    ButtonComponiCodice->setObjectName(QStringLiteral("ButtonComponiCodice"));
    ButtonDeriva = new QPushButton(QStringLiteral("&Deriva da articolo"), this);
    ButtonDeriva->setObjectName(QStringLiteral("ButtonDeriva"));
    ButtonAssemblaCodici = new QPushButton(QStringLiteral("&Assembla codici"), this);
    ButtonAssemblaCodici->setObjectName(QStringLiteral("ButtonAssemblaCodici"));
    for (QPushButton* b : {ButtonComponiCodice, ButtonDeriva, ButtonAssemblaCodici}) codici->addWidget(b);
    // Qt does not support exceptions leaving a slot, and these handlers open windows and read the
    // database, so they run inside runGuarded.
    connect(ButtonComponiCodice, &QPushButton::clicked, this, [this] { plat::runGuarded([&] { ButtonComponiCodiceClick(); }); });
    connect(ButtonDeriva, &QPushButton::clicked, this, [this] { plat::runGuarded([&] { ButtonDerivaClick(); }); });
    connect(ButtonAssemblaCodici, &QPushButton::clicked, this, [this] { plat::runGuarded([&] { ButtonAssemblaCodiciClick(); }); });
    codici->addStretch();
    riga->addLayout(codici);
    l->addLayout(riga);
    l->addLayout(pulsanti(this, ButtonOk, QStringLiteral("Ok"), ButtonCancel, QStringLiteral("Cancel")));
    // Unlike Cancel, Ok gets no modal result here: it would close the dialog before the code is
    // checked. ChiusuraRitorno sets mrOk once the checks pass.
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    setButtonModalResult(ButtonCancel, plat::mrCancel);
    // Called by hand for the initial entry, chosen before the signals were connected. It comes
    // before the size is fixed because sizeHint leaves hidden widgets out.
    RadioTipoArticoloClick();
    setFixedSize(sizeHint());
}

// A position that the group does not have falls back to the first entry: 4 becomes 0 when
// Semilavorato is not enabled. The handler is called explicitly because choosing the entry already
// selected emits no signal; running it twice does no harm.
void TInsCodForm::SettaTipoArticolo(int voce)
{
    RadioTipoArticolo->SetItemIndex(voce >= 0 && voce < RadioTipoArticolo->Count() ? voce : 0);
    RadioTipoArticoloClick();
}

void TInsCodForm::RadioTipoArticoloClick()
{
    // Index 4 exists only when the setting added Semilavorato, so otherwise both buttons stay
    // hidden.
    const bool semilavorato = RadioTipoArticolo->ItemIndex() == 4;
    ButtonDeriva->setVisible(semilavorato);
    ButtonAssemblaCodici->setVisible(semilavorato);
}

// Common last step of the composition, derivation and assembly handlers. Each failed check returns
// without a modal result, so the dialog stays open with what was filled in, and the focus goes to
// the field to correct.
void TInsCodForm::ChiusuraRitorno()
{
    if (EditCodice->text().isEmpty()) {
        plat::messageDlg(QStringLiteral("Specificare un codice"), plat::MsgType::Warning, plat::mbOK);
        EditCodice->setFocus();
        return;
    }
    // A composed code longer than the article's code column would be cut.
    if (EditCodice->text().size() > 30) {
        plat::messageDlg(QStringLiteral("Il codice supera il numero massimo di caratteri (30)"), plat::MsgType::Warning, plat::mbOK);
        EditCodice->setFocus();
        return;
    }
    // The extension can be checked only with a module and its context; without them it is accepted
    // as it stands.
    if (modulo_ && modulo_->Contesto() && !EstensioneAmmessa(this, modulo_, EditEstensione->text())) {
        EditEstensione->setFocus();
        return;
    }
    // onClose looks for this result before it calls OnChiusura, so every field the callback reads
    // must be set by now.
    setModalResult(plat::mrOk);
}

// Call it only after the window has closed with mrOk. Classifications are numbered from 1 and the
// array from 0, so classification 7 lands in element 6.
void TInsCodForm::leggiComposizione(const TCompCodiceForm& c)
{
    EditCodice->setText(c.EditCodice->text());
    Descrizione = c.EditDescrizione->text();
    Cliente = c.EditCliente->text();
    for (int k = 1; k <= 7; ++k) Classificazioni[size_t(k - 1)] = c.Classificazione(k);
}

// The type picks the window: 2 the service one, 3 the carton one, any other the general one.
// Cancelling returns before a field is changed, so earlier values survive. A confirmed composition
// goes straight to ChiusuraRitorno, without a further press of Ok.
void TInsCodForm::ButtonComponiCodiceClick()
{
    const int tipo = RadioTipoArticolo->ItemIndex();
    if (tipo == 2) {
        TCompCodiceSerForm s(this, modulo_);
        if (s.showModal() != plat::mrOk) return;
        EditCodice->setText(s.EditCodice->text());
        Descrizione = s.EditDescrizione->text();
        // Services use classifications 7 to 11, which go into elements 6 to 10.
        for (int k = 7; k <= 11; ++k) Classificazioni[size_t(k - 1)] = s.Classificazione(k);
    } else if (tipo == 3) {
        if (modulo_->ModelloPersonalizzazioni != QStringLiteral("KELV2012")) {
            plat::messageDlg(QStringLiteral("Composizione consentita solo per Modello Personalizzazioni \"KELV2012\""),
                             plat::MsgType::Warning, plat::mbOK);
            return;
        }
        TInsCodCartForm c(this, modulo_);
        if (c.showModal() != plat::mrOk) return;
        EditCodice->setText(c.GetCodice());
        EditEstensione->setText(c.GetEstensione());
        Descrizione = c.GetDescrizione();
        // The carton window supplies no customer or classifications. Values from an earlier
        // composition may still be here, for instance when its extension was refused and the
        // dialog stayed open, and would otherwise go with the carton.
        Cliente.clear();
        for (int k = 0; k < 7; ++k) Classificazioni[size_t(k)].clear();
    } else {
        TCompCodiceForm c(this, modulo_);
        // Both values must be set before showModal, as the window works with them while it is
        // open.
        c.IDNuovoArticolo = IDNuovoArticolo;
        c.TipoArticolo = tipo;
        if (c.showModal() != plat::mrOk) return;
        leggiComposizione(c);
    }
    ChiusuraRitorno();
}

void TInsCodForm::ButtonDerivaClick()
{
    QString codice;
    EseguiRicerca(RichiestaRicercaArticoloCodici(modulo_, QString()), modulo_->Contesto()->GetNumUser(), codice);
    // No article was chosen in the search: the form stays as it was.
    if (codice.isEmpty()) return;
    QString descrizione, cliente;
    std::array<QString, 7> classi;
    // An article in sizes has several rows under one code, so FIRST 1 takes a single one, in no
    // set order. The LEFT JOIN keeps articles without an ANAMAG2 row, whose seventh classification
    // is then NULL.
    LeggiRiga(modulo_->Contesto()->IBDatabase1,
              QStringLiteral("SELECT FIRST 1 A.DESCRIZIONE1, A.CLIENTE, A.CLASSIFICAZIONE1, A.CLASSIFICAZIONE2, "
                             "A.CLASSIFICAZIONE3, A.CLASSIFICAZIONE4, A.CLASSIFICAZIONE5, A.CLASSIFICAZIONE6, "
                             "B.CLASSIFICAZIONE7 FROM ANAMAG A LEFT JOIN ANAMAG2 B ON B.CODICE = A.CODICE "
                             "WHERE A.CODICE = :CODICE"),
              {{QStringLiteral("CODICE"), codice}}, [&](const plat::Statement& s) {
                  descrizione = s.field(0).asString();
                  cliente = s.field(1).asString();
                  // The classifications start at the third column: k = 0 reads field 2
                  // (CLASSIFICAZIONE1) and k = 6 reads field 8 (CLASSIFICAZIONE7).
                  for (int k = 0; k < 7; ++k) classi[size_t(k)] = s.field(2 + k).asString();
              });
    TCompCodiceForm c(this, modulo_);
    c.IDNuovoArticolo = IDNuovoArticolo;
    c.TipoArticolo = RadioTipoArticolo->ItemIndex();
    // The derivation panels are shown for this path only; ButtonComponiCodiceClick opens the same
    // window without asking for them.
    c.PanelDerivato->show();
    c.PanelTipoDerivazione->show();
    c.EditDerivatoCodice->setText(codice);
    c.EditDerivatoDescrizione->setText(descrizione);
    // The source's values are chosen directly, without the lists' selection
    // step: a linked list, still empty, gets no choice.
    if (c.Parametri.AbilitaCodCli) c.EditCliente->setText(cliente);
    // Classifications that are not enabled in the window's parameters are skipped, so the source's
    // value for them is not carried over.
    for (int k = 1; k <= 7; ++k)
        if (c.Parametri.AbilitaClass[size_t(k - 1)]) c.Liste->ScegliDescrizione(k, classi[size_t(k - 1)]);
    if (c.showModal() != plat::mrOk) return;
    leggiComposizione(c);
    // Only the first derivation type records the source article's code. It is stored before
    // ChiusuraRitorno so that OnChiusura finds it in place.
    if (c.RadioTipoDerivazione->ItemIndex() == 0) CodicePrecedente = codice;
    ChiusuraRitorno();
}

// The assembly window gives just a code and a description; customer, classifications and extension
// are not touched.
void TInsCodForm::ButtonAssemblaCodiciClick()
{
    TAssemblaCodForm a(this, modulo_);
    if (a.showModal() != plat::mrOk) return;
    EditCodice->setText(a.EditCodice->text());
    Descrizione = a.EditDescrizione->text();
    ChiusuraRitorno();
}

void TInsCodForm::onClose(plat::CloseAction& action)
{
    // The opener owns the dialog and frees it: closing only hides it.
    action = plat::CloseAction::Hide;
    // A cancelled dialog, or one without a callback, simply hides.
    if (modalResult() != plat::mrOk || !OnChiusura) return;
    try {
        // The callback may change `action`: None keeps the dialog open. An exception has the same
        // effect after its message, so the user can correct the data and try again without typing
        // it anew.
        OnChiusura(*this, action);
    } catch (const std::exception& e) {
        plat::messageDlg(QString::fromUtf8(e.what()), plat::MsgType::Error, plat::mbOK);
        action = plat::CloseAction::None;
    }
    // A callback asking for Free is turned to Hide, since the opener would otherwise free the
    // dialog a second time.
    if (action == plat::CloseAction::Free) action = plat::CloseAction::Hide;
}

} // namespace warf
