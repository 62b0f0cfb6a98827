// The edit page's look-ups and decoders: the picture named after a field,
// the supplier or customer with its name, the VAT code with its rate, the storage location, the previous,
// substitute and linked articles, and the explanation of the blocked
// status.
#include <QComboBox>
#include <QPlainTextEdit>

#include "articles/data/Articolo.h"
#include "articles/data/ChiamateEsterne.h"
#include "articles/data/ImmagineArticolo.h"
#include "articles/dialogs/CronoPrezziForm.h"
#include "articles/dialogs/Pag2AnaMagForm.h"
#include "articles/edit/FrameMagEdit2.h"
#include "framework/context/TabXForm.h"
#include "framework/hooks/DataModuleAzinel.h"
#include "framework/search/RicercaDialoghi.h"
#include "framework/search/RichiestaRicerca.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// Last stop for exceptions in the click handlers, which would otherwise leave a Qt slot. The
// exception text is read as UTF-8 and shown as an internal error, and the page stays open.
void segnala(const std::exception& e)
{
    plat::messageDlg(TestoErrore(QStringLiteral("Errore interno"), QString::fromUtf8(e.what())), plat::MsgType::Error,
                     plat::mbOK);
}

} // namespace

// Runs once the controls exist: the picture label is used without a test, while the two price
// buttons may be null and are then skipped. A second run would connect each handler twice.
void TFrameMagEdit2::CollegaRicerche()
{
    connect(ButtonPersona, &QPushButton::clicked, this, [this] { ButtonPersonaClick(); });
    connect(EditPersona, &QLineEdit::textChanged, this, [this] { EditPersonaChange(); });
    connect(ButtonCodIva, &QPushButton::clicked, this, [this] { ButtonCodIvaClick(); });
    connect(EditCodIva, &QLineEdit::textChanged, this, [this] { EditCodIvaChange(); });
    connect(ButtonUbicazione, &QPushButton::clicked, this, [this] { ButtonUbicazioneClick(); });
    connect(ButtonPrecedente, &QPushButton::clicked, this, [this] { ButtonArticoloClick(0); });
    connect(ButtonSostituente, &QPushButton::clicked, this, [this] { ButtonArticoloClick(1); });
    connect(ButtonCodiceArtColl, &QPushButton::clicked, this, [this] { ButtonArticoloClick(2); });
    connect(ButtonHelpStatus, &QPushButton::clicked, this, [this] { ButtonHelpStatusClick(); });
    if (ButtonPrezzoVendita)
        connect(ButtonPrezzoVendita, &QPushButton::clicked, this, [this] { ButtonPrezzoVenditaClick(); });
    if (ButtonPercRicaricoVendita)
        connect(ButtonPercRicaricoVendita, &QPushButton::clicked, this,
                [this] { plat::runGuarded([&] { ButtonPercRicaricoVenditaClick(); }); });
    // A QLabel has no double-click signal, so mouse events on the picture have to reach the page
    // through its eventFilter.
    ImmagineArticolo->installEventFilter(this);
    connect(ButtonPagina2, &QPushButton::clicked, this, [this] { ButtonPagina2Click(); });
    connect(ButtonNote, &QPushButton::clicked, this, [this] { ButtonNoteClick(); });
    // The picture follows the field it is named after.
    auto ricarica = [this](int modi) {
        // Bit n of the mask stands for naming mode n, and the mode is read at each change, not
        // when connecting. In mode 1 the tested bit is 2: EditCodice2 (mask 2) reloads the
        // picture, EditCodice1 (mask 1) does not. Modes 3 to 8 take their name from a
        // classification and get no connection here.
        return [this, modi] {
            const int modo = DM() ? DM()->ImmaginiCollegateA : 0;
            if (modi & (1 << modo)) CaricaImmagine();
        };
    };
    connect(EditCodice1, &QLineEdit::textChanged, this, ricarica(1 << 0));
    connect(EditCodice2, &QLineEdit::textChanged, this, ricarica(1 << 1));
    connect(EditCodice3, &QLineEdit::textChanged, this, ricarica(1 << 2));
    connect(MemoNote, &QPlainTextEdit::textChanged, this, ricarica(1 << 9));
    // Each keystroke restarts the timer, so a code is decoded once, 400 ms after the last change,
    // instead of one database read per character.
    for (QTimer* t : {&TimerPersona, &TimerCodIVA}) {
        t->setSingleShot(true);
        t->setInterval(400);
    }
    connect(&TimerPersona, &QTimer::timeout, this, [this] {
        // The choice between customer and supplier is made when the timer fires, not when the text
        // changed. A failed read stays silent, as the user may still be typing, and the name
        // remains blank because EditPersonaChange has cleared it.
        try {
            if (tipoCliente()) DecodificaCliente();
            else DecodificaFornitore();
        } catch (const std::exception&) {
        }
    });
    connect(&TimerCodIVA, &QTimer::timeout, this, [this] { DecodificaCodIva(); });
}

// ---------------------------------------------------------------- picture

void TFrameMagEdit2::CaricaImmagine()
{
    try {
        // Picture and path are emptied first, so that a failure further on cannot leave the
        // previous article's picture on the page.
        ImmagineArticolo->clear();
        FileImmagine.clear();
        TTabXForm* ctx = Contesto();
        const int modo = DM()->ImmaginiCollegateA;
        QString valore;
        // Modes 3 to 8 map to classification lists 1 to 6: mode 5 reads list 3. For a mode outside
        // 0 to 9 the value stays empty.
        if (modo == 9) valore = MemoNote->toPlainText();
        else if (modo == 0) valore = EditCodice1->text();
        else if (modo == 1) valore = EditCodice2->text();
        else if (modo == 2) valore = EditCodice3->text();
        else if (modo >= 3 && modo <= 8) valore = valoreClassificazione(modo - 2);
        const QString file = immagine::FileImmagine(ctx->GetV(QStringLiteral("PercorsoImmagini")),
                                                    ctx->GetV(QStringLiteral("PercorsoImmagini2")), modo, valore);
        // The path is kept before drawing, so it stays known even if the drawing throws.
        FileImmagine = file;
        if (!file.isEmpty()) immagine::DisegnaImmagine(ImmagineArticolo, file);
    } catch (const std::exception&) {
        // A picture that cannot be read leaves the area empty.
    }
}

// ---------------------------------------------------------------- supplier or customer

void TFrameMagEdit2::ButtonPersonaClick()
{
    try {
        TRichiestaApertura richiesta;
        richiesta.SlotContesto = DM()->SlotContesto;
        richiesta.Padre = window();
        QString codice = EditPersona->text();
        // Both searches start from the typed code and change the local copy; the field is written
        // only after a choice. Writing a different code fires EditPersonaChange, whose timer then
        // fetches the name, so no decoding is needed here.
        const bool scelto = tipoCliente() ? ScegliCodice(Finestre::RicercaCliente, richiesta, codice)
                                          : CercaFornitore(richiesta, DM()->ModuloAzinel, codice);
        if (scelto) EditPersona->setText(codice);
    } catch (const std::exception& e) {
        segnala(e);
    }
}

void TFrameMagEdit2::EditPersonaChange()
{
    // The name goes at once, so that an old name does not stand beside a new code during the
    // delay.
    StaticRagSoc->clear();
    TimerPersona.start();
}

void TFrameMagEdit2::DecodificaFornitore()
{
    // A direct call also cancels the pending timer, which would repeat the same read. An empty
    // code returns without touching the label, relying on EditPersonaChange to have cleared it.
    TimerPersona.stop();
    const QString codice = EditPersona->text();
    if (codice.isEmpty()) return;
    StaticRagSoc->setText(RagSocFornitore(Contesto(), DM()->ModuloAzinel, Transazione2, codice));
}

void TFrameMagEdit2::DecodificaCliente()
{
    TimerPersona.stop();
    const QString codice = EditPersona->text();
    if (!codice.isEmpty()) StaticRagSoc->setText(LeggiRagioneSociale(Contesto(), Transazione2, QStringLiteral("CLIENTI"), codice));
}

// ---------------------------------------------------------------- VAT code

void TFrameMagEdit2::ButtonCodIvaClick()
{
    try {
        // The search comes before any change to the page, so an exception leaves both the focus
        // and the typed code as they were.
        const QString codice = RicercaCodIvaArticoli(DM(), EditCodIva->text());
        EditCodIva->setFocus();
        EditCodIva->setText(codice);
    } catch (const std::exception& e) {
        segnala(e);
    }
}

void TFrameMagEdit2::EditCodIvaChange()
{
    StaticAliquota->clear();
    StaticDescrizioneIva->clear();
    TimerCodIVA.start();
}

void TFrameMagEdit2::DecodificaCodIva()
{
    TimerCodIVA.stop();
    // Both texts start empty and are written unconditionally, so whatever AiutoCodIva does not
    // fill shows as blank. Unlike the supplier and customer decoders, an empty code is passed on
    // too.
    QString aliquota, descrizione;
    AiutoCodIva(Contesto(), EditCodIva->text(), aliquota, descrizione);
    StaticAliquota->setText(aliquota);
    StaticDescrizioneIva->setText(descrizione);
}

// ---------------------------------------------------------------- location, articles, status

void TFrameMagEdit2::ButtonUbicazioneClick()
{
    try {
        // Without location management the button does no more than move the focus to the field.
        if (GestioneUbicazioniAttiva(Contesto()))
            EditUbicazione->setText(RicercaUbicazioneArticoli(DM(), EditUbicazione->text()));
    } catch (const std::exception& e) {
        segnala(e);
    }
    // Outside the try, so the field gets the focus after an error message as well.
    EditUbicazione->setFocus();
}

void TFrameMagEdit2::ButtonArticoloClick(int quale)
{
    // Code and extension must be picked by the same rule, as they are read and written as a pair.
    // Any value other than 0 and 1 means the linked article.
    QLineEdit* codice = quale == 0 ? EditCodicePrecedente : quale == 1 ? EditCodiceSostituente : EditCodiceArtColl;
    QLineEdit* estensione = quale == 0 ? EditEstensionePrecedente : quale == 1 ? EditEstensioneSostituente : EditEstCodiceArtColl;
    codice->setFocus();
    try {
        TZynRicerca r;
        r.NomeTabella = QStringLiteral("ANAMAG");
        r.CodiceProgettoForm = 200;
        r.SituazioneForm = 52;
        r.CodiceProgetto = 200;
        r.SituazioneZynGrid = 53;
        r.CampiRic.Aggiungi(QStringLiteral("CODICE"), QStringLiteral("Codice"));
        r.CampiRic.Aggiungi(QStringLiteral("ESTENSIONE"), QStringLiteral("Estensione"));
        r.CampiRic.Aggiungi(QStringLiteral("DESCRIZIONE1"), QStringLiteral("Descrizione 1"));
        // The order matters: the answer is split below into code first, extension second.
        r.CampiRitorno << QStringLiteral("CODICE") << QStringLiteral("ESTENSIONE");
        // The search opens positioned on the current article. The extension counts only together
        // with a code: code "A10" with extension "2" gives two position fields, an extension alone
        // gives none.
        if (!codice->text().isEmpty()) {
            r.PosizionaCampo = std::make_unique<TZynCampoPosList>();
            TZynCampoPos& p = r.PosizionaCampo->Aggiungi();
            p.NomeCampo = QStringLiteral("CODICE");
            p.ValoreCampo = codice->text();
            if (!estensione->text().isEmpty()) {
                TZynCampoPos& e = r.PosizionaCampo->Aggiungi();
                e.NomeCampo = QStringLiteral("ESTENSIONE");
                e.ValoreCampo = estensione->text();
            }
        }
        QString risposta;
        RicercaUniversaleArticoli(Contesto()->GetNumUser(), GeneraTestoXML(r), risposta);
        // An empty answer means nothing was chosen, and both fields keep their contents.
        if (risposta.isEmpty()) return;
        QString c, e;
        DividiRisposta(risposta, c, e);
        codice->setText(c);
        estensione->setText(e);
    } catch (const std::exception& ex) {
        segnala(ex);
    }
}

void TFrameMagEdit2::ButtonHelpStatusClick()
{
    plat::messageDlg(articolo::TestoArticoloBloccato(), plat::MsgType::Information, plat::mbOK);
}

void TFrameMagEdit2::ButtonPrezzoVenditaClick()
{
    EditPrezzoVendita->setFocus();
    try {
        // The history is asked for the code and extension now in the fields, which may differ from
        // the stored ones while the page is being edited.
        TCronoPVenForm f(SlotModulo, EditCodice1->text(), EditEstensione1->text(), window());
        f.showModal();
    } catch (const std::exception& e) {
        segnala(e);
    }
}

// AnaMag2 carries the second page's values between openings. For types other than "L" the dialog
// starts from what it already holds; for a service the lists on this page are copied in first,
// list 7 into slot 0 up to list 12 into slot 5.
void TFrameMagEdit2::ButtonPagina2Click()
{
    try {
        if (EditTipoArticolo->text() == QLatin1String("L")) {
            // A service shows classifications 7 to 12 on this page: the
            // second page starts from them.
            for (int n = 7; n <= 12; ++n) AnaMag2.Classificazione[size_t(n - 7)] = valoreClassificazione(n);
            // With no row chosen in list 7 the code is emptied too, so that an earlier code does
            // not survive beside an empty classification.
            const auto sette = Classificazioni->Scelta(7);
            AnaMag2.CodiceClassificazione7 = sette ? sette->Codice : QString();
        }
        TPag2AnaMagForm f(SlotModulo, AnaMag2, true, window());
        if (f.showModal() != plat::mrOk) return;
        // Done for every type, not just services: if the type later becomes "L", the next opening
        // reads these lists back into AnaMag2. Any result but OK returns before this and leaves
        // the lists alone.
        for (int n = 7; n <= 12; ++n) Classificazioni->MostraValore(n, AnaMag2.Classificazione[size_t(n - 7)]);
    } catch (const std::exception& e) {
        segnala(e);
    }
}

void TFrameMagEdit2::ButtonNoteClick()
{
    try {
        TRichiestaApertura r;
        r.SlotContesto = DM()->SlotContesto;
        r.SlotModulo = SlotModulo;
        r.Padre = window();
        r.Modo = QStringLiteral("Modifica");
        // "Testo" carries the text both ways: the dialog's result comes back under the same key.
        r.Valori[QStringLiteral("Testo")] = MemoNote->toPlainText();
        r.Valori[QStringLiteral("Caption")] = QStringLiteral("Note");
        r.Valori[QStringLiteral("Etichetta")] = QStringLiteral("Note:");
        // The memo is replaced only if the window opened and was confirmed. Replacing it fires
        // textChanged, which reloads the picture when it is named after the notes (mode 9).
        if (ApriFinestra(Finestre::Note, r) && r.Scelto) MemoNote->setPlainText(r.Valori[QStringLiteral("Testo")].toString());
    } catch (const std::exception& e) {
        segnala(e);
    }
}

} // namespace warf
