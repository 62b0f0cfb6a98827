// The row tools of the customer-order window: the rows pop-up in its
// order, the price check, the split into rows of quantity 1, the copy of
// the current row, the next size, the exceptions summary and the rows
// picked in the windows of other subsystems (usual and suggested products,
// the customer's wizard, the producibility check) through the registry of
// openers. The row work itself is TStrumentiRigheOrdC's.
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QVariant>
#include <cmath>

#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/RiepilogoEccezioni.h"
#include "documents/customer_orders/editor/OrdCForm.h"
#include "documents/customer_orders/rows/BarraRigheOrdC.h"
#include "documents/customer_orders/rows/FrameOrdCTestoEdit.h"
#include "documents/customer_orders/rows/RicercheRigheOrdC.h"
#include "documents/customer_orders/rows/StrumentiRigheOrdC.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/data/MemTable.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

// The message is read as UTF-8, so accented letters show correctly only if the exception's text
// uses that encoding.
QString testo(const std::exception& e) { return QString::fromUtf8(e.what()); }

// Only "1", with or without surrounding blanks, counts as on; an empty value, "0" or "true" counts
// as off.
bool acceso(const QString& v) { return v.trimmed() == QLatin1String("1"); }

// The other windows may return a quantity as text or as a number. Text that cannot be parsed
// becomes 0, and righeScelte then drops the line.
double numeroDi(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString) {
        double d = 0;
        return plat::strToFloat(v.toString(), d) ? d : 0;
    }
    return v.toDouble();
}

// The lines of a picked list: code, extension and quantity from the named
// keys; only lines whose whole quantity (when `intera`) is above 0.
QList<TRigaScelta> righeScelte(const QVariant& lista, const char* codice, const char* est, const char* quantita,
                               bool intera)
{
    QList<TRigaScelta> r;
    // A missing or non-list value converts to an empty list, so the result is simply empty.
    for (const QVariant& v : lista.toList()) {
        const QVariantMap m = v.toMap();
        // A missing key gives an invalid value and therefore 0. The cut to a whole number comes
        // before the test: with `intera`, 2.9 becomes 2 and 0.6 becomes 0 and is skipped; without
        // it, 0.6 is kept.
        double q = numeroDi(m.value(QString::fromLatin1(quantita)));
        if (intera) q = std::trunc(q);
        if (q <= 0) continue;
        r.append({m.value(QString::fromLatin1(codice)).toString().trimmed(),
                  m.value(QString::fromLatin1(est)).toString().trimmed(), q});
    }
    return r;
}

} // namespace

void TOrdCForm::creaVociStrumenti()
{
    // The pop-up is only the parent here, which ties the action's lifetime to the menu; the action
    // appears in it when addActions runs below.
    auto voce = [this](const char* nome, const QString& titolo) {
        auto* a = new QAction(titolo, PopupTesto);
        a->setObjectName(QString::fromLatin1(nome));
        return a;
    };
    Mostraeccezioni1 = voce("Mostraeccezioni1", QStringLiteral("Mostra eccezioni"));
    Liberacodicearticolo1 = voce("Liberacodicearticolo1", QStringLiteral("Libera codice articolo"));
    Liberacodicearticolo1->setShortcut(QKeySequence(Qt::Key_F4));
    // F4 is the window's key (TastoEditor): the item only shows it.
    Liberacodicearticolo1->setShortcutContext(Qt::WidgetShortcut);
    Suggerisciprodotti1 = voce("Suggerisciprodotti1", QStringLiteral("Suggerisci prodotti"));
    Verificaprezzi1 = voce("Verificaprezzi1", QString::fromUtf8("Verifica regolarità prezzi"));
    Dividiarticoliinrigheconquantit11 =
        voce("Dividiarticoliinrigheconquantit11", QString::fromUtf8("Dividi articoli in righe con quantità 1"));
    Verificaproducibilitarticolicondistinta1 = voce("Verificaproducibilitarticolicondistinta1",
                                                    QString::fromUtf8("Verifica producibilità articoli con distinta"));
    Nuovocodiceconnumeratasuccessiva1 =
        voce("Nuovocodiceconnumeratasuccessiva1", QStringLiteral("Nuovo codice con numerata successiva"));
    Nuovocodiceconnumeratasuccessiva1->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Q));
    Nuovocodiceconnumeratasuccessiva1->setShortcutContext(Qt::WindowShortcut);
    // The shortcut works while the menu is closed.
    addAction(Nuovocodiceconnumeratasuccessiva1);
    // Qt flips the tick before it emits triggered, so the handler already reads the new state from
    // isChecked().
    DisabilitaEccezioni->setCheckable(true);

    // The pop-up in its order; items other parts added stay before the
    // box removal.
    const QList<QAction*> ordine = {TestoLibero, AggiungiOmaggio, Produzione, DisabilitaEccezioni, Mostraeccezioni1,
                                    Liberacodicearticolo1, GrigliaProdotti, Suggerisciprodotti1, Verificaprezzi1,
                                    Dividiarticoliinrigheconquantit11, Verificaproducibilitarticolicondistinta1,
                                    Nuovocodiceconnumeratasuccessiva1};
    // The other items are collected before the menu is emptied. A menu holding X, GrigliaProdotti,
    // Rimozionedatibox1 and Y ends up as the fixed items, then X and Y, then Rimozionedatibox1.
    QList<QAction*> altre;
    for (QAction* a : PopupTesto->actions())
        if (!ordine.contains(a) && a != Rimozionedatibox1) altre.append(a);
    // removeAction only detaches an action and does not delete it, so the pointers and their
    // connections survive. The loop walks the list returned by actions(), a copy that the removals
    // do not alter.
    for (QAction* a : PopupTesto->actions()) PopupTesto->removeAction(a);
    PopupTesto->addActions(ordine);
    PopupTesto->addActions(altre);
    if (Rimozionedatibox1) PopupTesto->addAction(Rimozionedatibox1);

    auto guardia = [this](void (TOrdCForm::*comando)()) { return guardato(comando); };
    // Earlier connections from these two actions to this window are dropped first, otherwise one
    // click would run both the old handler and the one connected below.
    for (QAction* a : {GrigliaProdotti, DisabilitaEccezioni}) disconnect(a, nullptr, this, nullptr);
    const std::pair<QAction*, void (TOrdCForm::*)()> voci[] = {
        {DisabilitaEccezioni, &TOrdCForm::Disabilitatemporaneamenteeccezioni1Click},
        {Mostraeccezioni1, &TOrdCForm::Mostraeccezioni1Click},
        {Liberacodicearticolo1, &TOrdCForm::LiberaCodiceArticoloClick},
        {GrigliaProdotti, &TOrdCForm::Grigliaprodotti1Click},
        {Suggerisciprodotti1, &TOrdCForm::Suggerisciprodotti1Click},
        {Verificaprezzi1, &TOrdCForm::Verificaprezzi1Click},
        {Dividiarticoliinrigheconquantit11, &TOrdCForm::Dividiarticoliinrigheconquantit11Click},
        {Verificaproducibilitarticolicondistinta1, &TOrdCForm::Verificaproducibilitarticolicondistinta1Click},
        {Nuovocodiceconnumeratasuccessiva1, &TOrdCForm::Nuovocodiceconnumeratasuccessiva1Click},
    };
    // There is no null test here, unlike for the buttons in collegaStrumentiRighe, so the actions
    // created elsewhere must exist before this method runs.
    for (const auto& [a, comando] : voci) connect(a, &QAction::triggered, this, guardia(comando));
}

void TOrdCForm::collegaStrumentiRighe()
{
    // strumenti_ owns the object, while Strumenti is the plain pointer the handlers use. They use
    // it without a null test, so this method has to run before any of the row commands can be
    // triggered.
    strumenti_ = std::make_unique<TStrumentiRigheOrdC>(*FrameOrdCTestoEdit1, Stato);
    Strumenti = strumenti_.get();
    strumenti_->Installa();

    // The look-ups' own "Disabilita temporaneamente eccezioni" ticks the menu's.
    if (TRicercheRigheOrdC* r = FrameOrdCTestoEdit1->Ricerche())
        r->EccezioniDisabilitateDaUtente = [this] {
            // setChecked() does not emit triggered, so the menu's handler does not run and the
            // window's flag has to be set by hand.
            EccezioniDisabilitate = true;
            DisabilitaEccezioni->setChecked(true);
        };

    auto guardia = [this](void (TOrdCForm::*comando)()) { return guardato(comando); };
    TFrameOrdCTestoButton* b = FrameOrdCTestoButton1;
    const std::pair<QPushButton*, void (TOrdCForm::*)()> pulsanti[] = {
        {b->ButtonDuplica, &TOrdCForm::FrameOrdCTestoButton1ButtonDuplicaClick},
        {b->ButtonWizCli, &TOrdCForm::FrameOrdCTestoButton1ButtonWizCliClick},
    };
    for (const auto& [p, comando] : pulsanti) {
        if (!p) continue;
        // Removes an earlier clicked connection to this window, so a click runs the command once.
        disconnect(p, &QPushButton::clicked, this, nullptr);
        connect(p, &QPushButton::clicked, this, guardia(comando));
    }
}

// Common path to the windows of other subsystems. The caller fills in its own fields of the
// request first and reads Scelto and Valori afterwards; this method adds the context and the
// parent. True means only that the opening succeeded, so callers that expect a choice test Scelto
// as well.
bool TOrdCForm::apriStrumento(const QString& nome, TRichiestaApertura& r)
{
    r.SlotContesto = ModuloDocumenti()->SlotContesto;
    // The address of a member is passed, so it stays valid as long as this window exists.
    r.SlotModulo = &cellaBase_;
    r.Padre = this;
    try {
        return ApriFinestra(nome, r);
    } catch (const std::exception& e) {
        // An exception becomes a message and false, so callers treat it like a window that did not
        // open.
        Errore(testo(e));
        return false;
    }
}

// ---------------------------------------------------------------- exceptions

void TOrdCForm::Disabilitatemporaneamenteeccezioni1Click()
{
    // One switch for the summary and for the check after an article is
    // chosen from the look-ups.
    EccezioniDisabilitate = DisabilitaEccezioni->isChecked();
    // The look-ups keep their own copy of the flag. This line carries a change from the menu to
    // them, and the callback set in collegaStrumentiRighe carries it the other way.
    if (TRicercheRigheOrdC* r = FrameOrdCTestoEdit1->Ricerche()) r->EccezioniDisabilitate = EccezioniDisabilitate;
}

void TOrdCForm::Mostraeccezioni1Click()
{
    // Unless the setting is "1" the command ends silently, without a summary or a message.
    if (acceso(ModuloDocumenti()->ValoreTabX(QStringLiteral("AbilitaSegnEcc"), false))) RiepilogoEccezioni();
}

void TOrdCForm::RiepilogoEccezioni()
{
    RiepilogoEccezioniRighe(this, *ModuloDocumenti(), FrameOrdCTestoEdit1->Righe(), campoLista("CODICECLIENTE"),
                            FrameOrdCTestoEdit1->EditDataDoc->text(), QStringLiteral("C"), EccezioniDisabilitate);
    // Tested after the summary, so the tick and the look-ups follow the flag as it stands then.
    // This block only switches the disabling on; turning it off is left to the menu item.
    if (EccezioniDisabilitate) {
        DisabilitaEccezioni->setChecked(true);
        if (TRicercheRigheOrdC* r = FrameOrdCTestoEdit1->Ricerche()) r->EccezioniDisabilitate = true;
    }
}

// ---------------------------------------------------------------- rows from other windows

bool TOrdCForm::apriStrumentoCliente(const QString& nome, const QString& senzaCliente, TRichiestaApertura& r)
{
    // The customer comes from the current record of the list. Both checks are made before the
    // window opens, so the user does not pick products that could not be added.
    const QString cliente = campoLista("CODICECLIENTE");
    if (cliente.isEmpty()) {
        Avviso(senzaCliente);
        return false;
    }
    if (TestoSolaLettura()) {
        Avviso(QStringLiteral("Testo in sola lettura"));
        return false;
    }
    r.Persona = cliente;
    r.TipoPersona = QStringLiteral("C");
    // The order matters: Scelto is looked at only after the window has opened and returned. A
    // window closed without a choice gives false, and the caller then adds nothing.
    return apriStrumento(nome, r) && r.Scelto;
}

void TOrdCForm::Grigliaprodotti1Click()
{
    TRichiestaApertura r;
    if (!apriStrumentoCliente(FinestreStrumentiOrdC::ProdAbituali(),
                              QString::fromUtf8("È possibile visualizzare la griglia prodotti solo se è associato un "
                                                "cliente al documento"),
                              r))
        return;
    // Fractional quantities are kept here, so 0.5 gives a row. Map keys are case-sensitive, so
    // these names must match the window's own; the wizard's are spelled differently.
    Strumenti->AggiungiRighe(righeScelte(r.Valori[QStringLiteral("Righe")], "CODICE", "EST", "QUANTITA", false));
}

void TOrdCForm::Suggerisciprodotti1Click()
{
    TRichiestaApertura r;
    if (!apriStrumentoCliente(FinestreStrumentiOrdC::ProdSuggeriti(),
                              QString::fromUtf8("È possibile visualizzare i prodotti suggeriti solo se è associato un "
                                                "cliente al documento"),
                              r))
        return;
    const QString prodotto = r.Valori[QStringLiteral("PRODOTTO")].toString().trimmed();
    // A choice without a product code adds nothing. Otherwise a single row is added with quantity
    // 1, as this window's quantity is not read.
    if (prodotto.isEmpty()) return;
    Strumenti->AggiungiRighe({TRigaScelta{prodotto, r.Valori[QStringLiteral("EST")].toString().trimmed(), 1}}, true);
}

void TOrdCForm::FrameOrdCTestoButton1ButtonWizCliClick()
{
    // The wizard works from the order's id and not from the customer, so it bypasses
    // apriStrumentoCliente and needs its own read-only check.
    if (TestoSolaLettura()) {
        Avviso(QStringLiteral("Testo in sola lettura"));
        return;
    }
    TRichiestaApertura r;
    r.Codice = IdOrdC;
    if (!apriStrumento(FinestreStrumentiOrdC::WizardOrdC(), r) || !r.Scelto) return;
    // Quantities are cut to whole numbers here: 2.7 adds 2, and a line of 0.7 is dropped.
    Strumenti->AggiungiRighe(righeScelte(r.Valori[QStringLiteral("Righe")], "Articolo", "Est", "Quantita", true));
}

void TOrdCForm::Verificaproducibilitarticolicondistinta1Click()
{
    // No read-only check is needed, as this command only sends the rows to the other window and
    // adds none from its answer.
    const QString numero = campoLista("NDOCUMENTO");
    plat::Field* d = QueryLista.findField(QStringLiteral("DATADOCUMENTO"));
    // A missing field or a null date gives an empty text, and the title then ends after "del".
    const QString data = d && !d->isNull() ? plat::dateToStr(d->asDate()) : QString();
    QVariantList articoli;
    // Only the rows returned by RigheConArticolo are passed on, each as a map whose key names are
    // the ones the receiving window has to look up.
    for (const TRigaScelta& a : Strumenti->RigheConArticolo())
        articoli.append(QVariantMap{{QStringLiteral("Codice"), a.Codice},
                                    {QStringLiteral("Est"), a.Estensione},
                                    {QStringLiteral("Quantita"), a.Quantita}});
    TRichiestaApertura r;
    r.Codice = IdOrdC;
    r.Valori[QStringLiteral("Titolo")] = QString::fromUtf8("Verifica producibilità ordine n° ") + numero +
                                         QStringLiteral(" del ") + data;
    r.Valori[QStringLiteral("Articoli")] = articoli;
    apriStrumento(FinestreStrumentiOrdC::VerificaProd(), r);
}

// ---------------------------------------------------------------- row tools

void TOrdCForm::Verificaprezzi1Click()
{
    // Both conditions are needed for the message: with no rows the call goes on even in read-only,
    // and VerificaPrezzi has to deal with the empty grid.
    if (TestoSolaLettura() && !FrameOrdCTestoEdit1->Righe().isEmpty()) {
        Avviso(QStringLiteral("Testo in sola lettura"));
        return;
    }
    Strumenti->VerificaPrezzi();
}

void TOrdCForm::Dividiarticoliinrigheconquantit11Click()
{
    if (TestoSolaLettura() && !FrameOrdCTestoEdit1->Righe().isEmpty()) {
        Avviso(QStringLiteral("Testo in sola lettura"));
        return;
    }
    // The handler of the store button is passed as a callback, so a store requested by the split
    // follows the same path as the button.
    Strumenti->DividiInRigheUnitarie([this] { FrameOrdCTestoButton1ButtonMemorizzaClick(); });
}

void TOrdCForm::FrameOrdCTestoButton1ButtonDuplicaClick()
{
    if (TestoSolaLettura()) {
        Avviso(QStringLiteral("Testo in sola lettura"));
        return;
    }
    Strumenti->DuplicaRiga();
}

void TOrdCForm::Nuovocodiceconnumeratasuccessiva1Click()
{
    // The shortcut is active in the whole window, so this test keeps Alt+Q from changing rows
    // while another page is shown.
    if (NoteBook->currentIndex() != PaginaTesto) return;
    if (TestoSolaLettura()) {
        Avviso(QStringLiteral("Testo in sola lettura"));
        return;
    }
    Strumenti->NumerataSuccessiva();
}

} // namespace warf
