/*
 * Drives a stock move through four steps on one window. Each Conferma handler checks its edit,
 * keeps the accepted value in a member and calls SettaPasso for the next step; a refusal warns and
 * leaves the user on the same step. Going forward, going back and starting over all pass through
 * SettaPasso, which resets the step entered, rebuilds its summary and shows its page. The
 * collected members become a TSpostamento at the destination, where TRiposizionamento::Registra
 * stores them. A small dialog supplies the class of a destination location that does not exist
 * yet.
 */
#include "inventory/repositioning/InventarioRiposizForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "articles/commands/UbicazioniArticolo.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/PresaMagazzino.h"

namespace warf {

using terminale::Etichetta;
using terminale::Pulsante;

namespace {

QString virgolette(const QString& t) { return QLatin1Char('"') + t + QLatin1Char('"'); }

} // namespace

// ------------------------------------------------------------ class dialog

TInventarioRiposizNUbicazForm::TInventarioRiposizNUbicazForm(QWidget* owner, TDataModuleWarf* dm) : plat::Dialog(owner)
{
    setObjectName(QStringLiteral("TInventarioRiposizNUbicazForm"));
    setCaption(QStringLiteral("Class. ubicazione"));
    setMinimumWidth(300);
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Classificazione 1"), this));
    ComboClassificazione1 = new QComboBox(this);
    ComboClassificazione1->setObjectName(QStringLiteral("ComboClassificazione1"));
    v->addWidget(ComboClassificazione1);
    // RigaConfermaAnnulla supplies both button pointers, so the connect on Ok has to follow it.
    v->addLayout(plat::RigaConfermaAnnulla(this, ButtonOk, ButtonCancel));
    connect(ButtonOk, &QPushButton::clicked, this, plat::guarded([this] { ButtonOkClick(); }, this));

    // Codes and descriptions are appended in the same pass, one of each per row, so item i of the
    // combo has its code in Codici[i]. Classe relies on this: sorting or filtering the combo alone
    // would return the wrong code.
    EseguiInTransazione(dm->Contesto()->IBDatabase1, [&](plat::Statement& s) {
        s.setSql(QStringLiteral("SELECT CODICE, DESCRIZIONE FROM UBICAZIONICLASS1 ORDER BY DESCRIZIONE"));
        s.execQuery();
        while (!s.eof()) {
            Codici << s.field(0).asString();
            ComboClassificazione1->addItem(s.field(1).asString());
            s.next();
        }
    });
    // Qt selects the first item added to an empty combo. Clearing the selection forces a
    // deliberate choice, since ButtonOkClick refuses index -1.
    ComboClassificazione1->setCurrentIndex(-1);
}

void TInventarioRiposizNUbicazForm::ButtonOkClick()
{
    if (ComboClassificazione1->currentIndex() < 0) {
        plat::messageDlg(QStringLiteral("È necessario selezionare una classificazione"), plat::MsgType::Warning,
                         plat::mbOK);
        // Returning without accept() keeps the dialog open for another try.
        return;
    }
    accept();
}

QString TInventarioRiposizNUbicazForm::Classe() const
{
    const int i = ComboClassificazione1->currentIndex();
    // With nothing selected the index is -1 and the result is an empty string, which
    // CreaUbicazione stores as a NULL class.
    return i >= 0 && i < Codici.size() ? Codici[i] : QString();
}

// ------------------------------------------------------------ window

TInventarioRiposizForm::TInventarioRiposizForm(TDataModuleBase** slotDataModule, QWidget* parent)
    : TFinestraModulo(slotDataModule, parent)
{
    setObjectName(QStringLiteral("TInventarioRiposizForm"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    NotebookSituazione = new terminale::TPagineTerminale(this);
    NotebookSituazione->setObjectName(QStringLiteral("NotebookSituazione"));
    v->addWidget(NotebookSituazione);
    // pagina fills this array only for the steps after the article, and the connect loop below
    // tests the pointer, so slot 0 must be set to null here.
    ButtonIndietro[0] = nullptr;
    // Pages go in by enum order: Passo() takes the notebook's current page as the step and
    // SettaPasso hands the step to Mostra, so page position and enum value must agree.
    NotebookSituazione->AggiungiPagina(
        pagina(Articolo, QStringLiteral("Articolo"), QStringLiteral("Inserire un articolo"), Articolo_Edit, "Articolo_Edit",
               nullptr));
    NotebookSituazione->AggiungiPagina(pagina(Quantita, QStringLiteral("Quantita"),
                                              QString::fromUtf8("Inserire la quantità"), Quantita_Edit, "Quantita_Edit",
                                              nullptr));
    NotebookSituazione->AggiungiPagina(pagina(PosizioneOrigine, QStringLiteral("PosizioneOrigine"),
                                              QStringLiteral("Posizione origine"), PosizioneOrigine_Edit,
                                              "PosizioneOrigine_Edit", &PosizioneOrigine_ButtonProponi));
    NotebookSituazione->AggiungiPagina(pagina(PosizioneDestinazione, QStringLiteral("PosizioneDestinazione"),
                                              QStringLiteral("Ubicazione destinazione"), PosizioneDestinazione_Edit,
                                              "PosizioneDestinazione_Edit", &PosizioneDestinazione_ButtonProponi));

    auto g = [this](auto f) { return plat::guarded(std::move(f), this); };
    // Indexed by step like the widget arrays, so the order follows the enum. A further step would
    // also need the loop bound and the array sizes raised.
    const std::function<void()> conferme[] = {[this] { ConfermaArticolo(); }, [this] { ConfermaQuantita(); },
                                              [this] { ConfermaOrigine(); }, [this] { ConfermaDestinazione(); }};
    for (int p = 0; p < 4; ++p) {
        connect(ButtonConferma[p], &QPushButton::clicked, this, g(conferme[p]));
        // Enter in the step's edit presses its Conferma (a disabled one
        // stays unpressed); on the destination, a read-only user's Enter
        // reaches the move's handler and is refused there.
        connect(EditPasso(p), &QLineEdit::returnPressed, this, g([this, p] {
                    if (ButtonConferma[p]->isEnabled()) ButtonConferma[p]->click();
                    else if (p == PosizioneDestinazione) ConfermaDestinazione();
                }));
        connect(ButtonChiudi[p], &QPushButton::clicked, this, g([this] { ChiudiClick(); }));
        if (ButtonIndietro[p]) connect(ButtonIndietro[p], &QPushButton::clicked, this, g([this] { Indietro(); }));
    }
    connect(PosizioneOrigine_ButtonProponi, &QPushButton::clicked, this, g([this] { Proponi(PosizioneOrigine_Edit); }));
    connect(PosizioneDestinazione_ButtonProponi, &QPushButton::clicked, this,
            g([this] { Proponi(PosizioneDestinazione_Edit); }));
    // The destination's Conferma stores the move (and a location created on
    // the spot); the steps before it and the proposals only read.
    ComandiScrittura({ButtonConferma[PosizioneDestinazione]});
    setKeyPreview(true);
    // Runs last because it enters the first step and may disable its Conferma, which needs the
    // pages, edits and buttons built above.
    Inizializzazione();
}

TInventarioRiposizForm::~TInventarioRiposizForm() { setKeyPreview(false); }

// The cast is unchecked, so the window must be opened on a slot that holds a TDataModuleWarf.
TDataModuleWarf* TInventarioRiposizForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

QLineEdit* TInventarioRiposizForm::EditPasso(int passo) const
{
    switch (passo) {
    case Articolo: return Articolo_Edit;
    case Quantita: return Quantita_Edit;
    case PosizioneOrigine: return PosizioneOrigine_Edit;
    default: return PosizioneDestinazione_Edit;
    }
}

QWidget* TInventarioRiposizForm::pagina(int passo, const QString& nome, const QString& prompt, QLineEdit*& edit,
                                        const char* nomeEdit, QPushButton** proponi)
{
    // Builds the page of one step and stores its widgets in the arrays at index passo. The edit
    // comes back through the reference to the member pointer; proponi is null for the steps
    // without a proposal button.
    auto* p = new QWidget(NotebookSituazione);
    p->setObjectName(nome);
    auto* v = new QVBoxLayout(p);
    v->setContentsMargins(4, 4, 4, 4);
    LabelRiepilogo[passo] = Etichetta(QString(), p, true);
    LabelRiepilogo[passo]->setObjectName(nome + QStringLiteral("_LabelRiepilogo"));
    LabelRiepilogo[passo]->setTextInteractionFlags(Qt::TextSelectableByMouse);
    v->addWidget(LabelRiepilogo[passo]);
    LabelPrompt[passo] = Etichetta(prompt, p);
    LabelPrompt[passo]->setObjectName(nome + QStringLiteral("_LabelPrompt"));
    QFont grassetto = LabelPrompt[passo]->font();
    grassetto.setBold(true);
    LabelPrompt[passo]->setFont(grassetto);
    v->addWidget(LabelPrompt[passo]);
    edit = new QLineEdit(p);
    edit->setObjectName(QString::fromLatin1(nomeEdit));
    v->addWidget(edit);
    v->addStretch(1);
    auto* griglia = new QGridLayout;
    // Next free grid row. With Proponi the rows are 0 Proponi, 1 Conferma, 2 the bottom row;
    // without it Conferma takes row 0 and the bottom row is 1.
    int r = 0;
    if (proponi) {
        *proponi = Pulsante(QStringLiteral("Proponi"), p, (nome + QStringLiteral("_ButtonProponi")).toLatin1().constData());
        griglia->addWidget(*proponi, r++, 0, 1, 2);
    }
    ButtonConferma[passo] = Pulsante(QStringLiteral("Conferma"), p, (nome + QStringLiteral("_ButtonConferma")).toLatin1().constData());
    griglia->addWidget(ButtonConferma[passo], r++, 0, 1, 2);
    ButtonChiudi[passo] = Pulsante(QStringLiteral("Chiudi"), p, (nome + QStringLiteral("_ButtonChiudi")).toLatin1().constData());
    if (passo > Articolo) {
        ButtonIndietro[passo] =
            Pulsante(QStringLiteral("Indietro"), p, (nome + QStringLiteral("_ButtonIndietro")).toLatin1().constData());
        griglia->addWidget(ButtonIndietro[passo], r, 0);
        griglia->addWidget(ButtonChiudi[passo], r, 1);
    } else {
        griglia->addWidget(ButtonChiudi[passo], r, 0, 1, 2);
    }
    v->addLayout(griglia);
    return p;
}

void TInventarioRiposizForm::Inizializzazione()
{
    TDataModuleWarf* dm = DM();
    setIconFile(Contesto()->GetV(QStringLiteral("BinDir")) + QStringLiteral("Grafica/VELMOMAG.ICO"));
    ImpostaTitolo(QStringLiteral("Riposizionamento e inventario"));
    // Read once, so a setting changed while the window is open has no effect on it.
    Impostazioni = TImpostazioniRiposiz::Leggi(*dm);
    NotebookSituazione->ScalaFinestra(this, dm->CoefficienteTerminalino());
    // Only ever lowers the limits: a maximum width of 800 stays 800, while Qt's very large default
    // becomes 1024.
    setMaximumSize(std::min(maximumWidth(), 1024), std::min(maximumHeight(), 768));
    setCentredOnScreen(true);
    SettaPasso(Articolo);
    // SettaPasso does not touch the enabled state of the buttons, so it cannot undo the disabling
    // below. Enter in the edit tests the same state and then does nothing.
    const QString problema = Impostazioni.Controllo();
    if (!problema.isEmpty()) {
        // No move can be started: the article's Conferma stays disabled.
        ButtonConferma[Articolo]->setEnabled(false);
        avviso(problema);
    }
}

void TInventarioRiposizForm::avviso(const QString& testo)
{
    plat::messageDlg(testo, plat::MsgType::Warning, plat::mbOK, 0, this);
}

void TInventarioRiposizForm::errore(const QString& testo)
{
    plat::messageDlg(testo, plat::MsgType::Error, plat::mbOK, 0, this);
}

QString TInventarioRiposizForm::riepilogo(int finoA) const
{
    // The summary grows with the step: two lines (code and description) on the quantity, three on
    // the origin, four on the destination. It shows the values confirmed in earlier steps, never
    // the one being entered.
    QStringList righe;
    if (finoA >= Quantita) righe << QStringLiteral("Art.: ") + CodiceArticolo << DescrizioneArticolo;
    if (finoA >= PosizioneOrigine)
        righe << QString::fromUtf8("Q.tà: ") + FormattaNumeroFormato(QStringLiteral("###,##0"), QuantitaMovimento);
    // Origine is kept without the tag, so the tag is put back here to show that the stock comes
    // from outside the locations.
    if (finoA >= PosizioneDestinazione)
        righe << QStringLiteral("Orig.: ") + (OrigineNonUbicata ? Impostazioni.TagNonUbicato : QString()) + Origine;
    return righe.join(QLatin1Char('\n'));
}

void TInventarioRiposizForm::SettaPasso(int passo)
{
    // Only the step being entered is reset. Values of earlier steps stay for the summary and the
    // move; those of later steps may be left over, but each is cleared when its own step is
    // entered again.
    switch (passo) {
    case Articolo:
        CodiceArticolo.clear();
        DescrizioneArticolo.clear();
        Articolo_Edit->clear();
        break;
    case Quantita:
        // The member goes to 0 while the edit proposes 1, so pressing Enter straight away confirms
        // a single unit.
        QuantitaMovimento = 0;
        Quantita_Edit->setText(QStringLiteral("1"));
        break;
    case PosizioneOrigine:
        Origine.clear();
        OrigineNonUbicata = false;
        PosizioneOrigine_Edit->clear();
        break;
    default:
        Destinazione.clear();
        PosizioneDestinazione_Edit->clear();
        break;
    }
    LabelRiepilogo[passo]->setText(riepilogo(passo));
    LabelRiepilogo[passo]->setVisible(passo > Articolo);
    // The page is switched first, so that the focus goes to an edit on the visible page. Selecting
    // the text lets the next input replace the proposed quantity instead of being appended to it.
    NotebookSituazione->Mostra(passo);
    EditPasso(passo)->setFocus();
    EditPasso(passo)->selectAll();
}

void TInventarioRiposizForm::ConfermaArticolo()
{
    const QString testo = Articolo_Edit->text().trimmed();
    if (testo.isEmpty()) {
        avviso(QStringLiteral("È necessario specificare un articolo"));
        SettaPasso(Articolo);
        return;
    }
    // Holds just a reference to the data module, so each handler can make its own.
    TRiposizionamento r(*DM());
    QString descrizione;
    if (!r.LeggiArticolo(testo, descrizione)) {
        avviso(QStringLiteral("Articolo ") + virgolette(testo) + QStringLiteral(" non trovato"));
        SettaPasso(Articolo);
        return;
    }
    // The members are set only after the article has been found, so a refused code never reaches
    // the summary or the move.
    CodiceArticolo = testo;
    DescrizioneArticolo = descrizione;
    SettaPasso(Quantita);
}

void TInventarioRiposizForm::ConfermaQuantita()
{
    // A local receives the number because ControlloQuantita may write it even when it refuses it,
    // as with 0 or -5.
    int q = 0;
    const QString problema = ControlloQuantita(Quantita_Edit->text(), q);
    if (!problema.isEmpty()) {
        avviso(problema);
        SettaPasso(Quantita);
        return;
    }
    QuantitaMovimento = q;
    SettaPasso(PosizioneOrigine);
}

void TInventarioRiposizForm::ConfermaOrigine()
{
    const QString testo = PosizioneOrigine_Edit->text().trimmed();
    if (testo.isEmpty()) {
        avviso(QStringLiteral("È necessario specificare una posizione origine"));
        SettaPasso(PosizioneOrigine);
        return;
    }
    QString codice;
    // From here on codice is the bare location and nonUbicata says which stock is meant; the
    // warnings still quote the text as typed.
    const bool nonUbicata = SeparaTagNonUbicato(Impostazioni.TagNonUbicato, testo, codice);
    TRiposizionamento r(*DM());
    int disponibile = 0;
    // This refusal concerns real locations only: for the non-located stock Disponibile always
    // returns true and a shortage shows up in the quantity check below.
    if (!r.Disponibile(CodiceArticolo, codice, nonUbicata, disponibile)) {
        avviso(QStringLiteral("Articolo corrente non presente nell'ubicazione ") + virgolette(testo));
        SettaPasso(PosizioneOrigine);
        return;
    }
    // Taking everything is allowed: with 5 units available a move of 5 goes on and one of 6 is
    // refused.
    if (disponibile < QuantitaMovimento) {
        avviso(QString::fromUtf8("Attenzione: dalla posizione scelta è possibile prelevare fino a ") +
               FormattaNumeroFormato(QStringLiteral("###,##0"), disponibile) + QStringLiteral(" unità per l'articolo corrente"));
        SettaPasso(PosizioneOrigine);
        return;
    }
    Origine = codice;
    OrigineNonUbicata = nonUbicata;
    SettaPasso(PosizioneDestinazione);
}

void TInventarioRiposizForm::ConfermaDestinazione()
{
    if (!ModificaConsentita()) return;
    const QString testo = PosizioneDestinazione_Edit->text().trimmed();
    if (testo.isEmpty()) {
        avviso(QStringLiteral("È necessario specificare una posizione destinazione"));
        SettaPasso(PosizioneDestinazione);
        return;
    }
    QString codice;
    const bool nonUbicata = SeparaTagNonUbicato(Impostazioni.TagNonUbicato, testo, codice);
    TRiposizionamento r(*DM());
    // A tagged destination names no location, so there is nothing to look up or create.
    if (!nonUbicata && !r.UbicazioneEsiste(codice)) {
        if (plat::messageDlg(QStringLiteral("Attenzione: l'ubicazione ") + virgolette(codice) + QString::fromUtf8(" non è ") +
                                 QStringLiteral("codificata.\n\nCrearla ora?"),
                             plat::MsgType::Confirmation, plat::mbYesNo, 0, this) != plat::mrYes) {
            // Unlike the refusals that call SettaPasso, this keeps the typed code in the edit, so
            // that a mistyped location can be corrected.
            PosizioneDestinazione_Edit->setFocus();
            return;
        }
        TInventarioRiposizNUbicazForm classe(this, DM());
        if (!classe.exec()) {
            PosizioneDestinazione_Edit->setFocus();
            return;
        }
        // The new location is committed on its own before the move is stored, so it remains even
        // if Registra then fails.
        try {
            r.CreaUbicazione(codice, classe.Classe());
        } catch (const ErroreScrittura& e) {
            errore(QStringLiteral("Errore interno durante la creazione della nuova ubicazione:\n") + e.testo());
            PosizioneDestinazione_Edit->setFocus();
            return;
        }
    }
    Destinazione = codice;
    // Both locations go in without the tag; the two flags carry that information instead.
    TSpostamento s;
    s.Articolo = CodiceArticolo;
    s.Quantita = QuantitaMovimento;
    s.Origine = Origine;
    s.OrigineNonUbicata = OrigineNonUbicata;
    s.Destinazione = codice;
    s.DestinazioneNonUbicata = nonUbicata;
    s.Operatore = Contesto()->NumUtente;
    try {
        r.Registra(s, Impostazioni);
    } catch (const ErroreRiposizionamento& e) {
        // Nothing of the move is left in the archive: the same move can be
        // confirmed again.
        if (!e.Messaggio().isEmpty()) errore(e.Messaggio());
        SettaPasso(PosizioneDestinazione);
        return;
    } catch (const TPresaRifiutata& e) {
        // Registra asks for the hold on the warehouse before its first write, so a refusal is only
        // a warning. As after an error, the article, quantity and origin are kept and just the
        // destination has to be entered again.
        avviso(e.testo());
        SettaPasso(PosizioneDestinazione);
        return;
    }
    // Success shows no message: the return to an empty article page is the sign that the move was
    // stored.
    SettaPasso(Articolo);
}

void TInventarioRiposizForm::Proponi(QLineEdit* edit)
{
    // The list is opened as a picker, with Ritorna in place of Chiudi. It is a local object, so
    // its current row can still be read after showModal returns.
    TListaUbicazioniForm lista(this, DM(), CodiceArticolo, QString());
    lista.ButtonChiudi->hide();
    lista.ButtonRitorna->show();
    // Any other result leaves the edit as it was. An accepted row only fills the edit: the user
    // still has to confirm it, and the checks of the step run then.
    if (lista.showModal() != plat::mrOk) return;
    // The list's row of the stock outside every location already carries
    // the tag in front of the article's main location; a real location is
    // taken as it is, even when it is the article's main location (a tag put
    // in front of it would move the non-located stock instead).
    edit->setText(lista.SourceUbicazioni().fieldByName(QStringLiteral("CODICEUBICAZIONE")).asString());
    edit->setFocus();
}

void TInventarioRiposizForm::Indietro()
{
    // SettaPasso resets the step it returns to, so going back from the origin to the quantity
    // drops the confirmed quantity and proposes 1 again. Subtracting 1 relies on the enum values
    // being consecutive.
    if (Passo() > Articolo) SettaPasso(Passo() - 1);
}

void TInventarioRiposizForm::ChiudiClick() { close(); }

bool TInventarioRiposizForm::canClose()
{
    // On the article step no move is under way, so there is nothing to ask; during a shutdown a
    // question would hold up the closing.
    if (Passo() == Articolo || plat::Form::shuttingDown()) return true;
    return plat::messageDlg(QStringLiteral("Confermi di voler chiudere senza completare l'operazione?"),
                            plat::MsgType::Confirmation, plat::mbYesNo, 0, this) == plat::mrYes;
}

bool TInventarioRiposizForm::keyPressed(QKeyEvent* e)
{
    // Escape goes one step back, as Indietro; on the article it does
    // nothing (the window closes by its Chiudi).
    if (e->key() != Qt::Key_Escape) return false;
    // This call does not come through a slot wrapped by plat::guarded, so it needs the guard of
    // its own. Escape is reported as handled even on the article, where it does nothing.
    if (Passo() > Articolo) plat::runGuarded([this] { Indietro(); }, this);
    return true;
}

} // namespace warf
