/*
 * Dialog that derives a finished product from a starting component, writing the article, its bill
 * row, one processing step and that step's material. The constructor builds the fields and reloads
 * the values remembered from the last successful run. ButtonCreaClick checks the texts with
 * ControllaCampiWizard, looks the codes up in a short transaction of their own, then inserts on
 * the context's main transaction, which is rolled back as a whole on failure. On success
 * salvaValori stores the remembered values. RegistraWizardDistELav makes the dialog available to
 * other windows and sets the import mode, which relaxes two of the existence checks.
 */
#include "articles/bom/WizardDistELavForm.h"

#include <QDate>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <stdexcept>

#include "articles/data/ChiamateEsterne.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/search/RicercaDialoghi.h"
#include "framework/search/RichiestaRicerca.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// Names one value remembered between runs; memo selects the ValoreMTabX and SettaValoreMTabX pair
// instead of the plain one.
struct Ricordo {
    const char* nome;
    bool memo;
};
// The order is shared by position with the edits and memos arrays of the constructor and with
// valori in salvaValori. A new entry needs a slot at the same index in those three arrays, or
// values end up in the wrong field.
const Ricordo kRicordi[] = {{"UltimoCodIVAWizardDistELav", false},           {"UltimoUDMWizardDistELav", false},
                            {"UltimaSogliaAvviamentoWizardDistELav", false}, {"UltimoCodiceAvviamentoWizardDistELav", false},
                            {"UltimeNoteArticoloWizardDistELav", true},      {"UltimaLavorazioneWizardDistELav", false},
                            {"UltimeNoteLavorazWizardDistELav", true}};

// The whole trimmed text must convert to a 64-bit integer: " 12 " passes, "12a" and "10,5" do not.
// Empty text fails as well, so callers with an optional field test for emptiness first.
bool intero(const QString& t)
{
    bool ok = false;
    t.trimmed().toLongLong(&ok);
    return ok;
}

bool numero(const QString& t, double& v) { return plat::strToFloat(t.trimmed(), v); }

// Turns the apostrophe into an acute accent, so "L'asse" is stored as "L´asse".
QString accento(const QString& t) { return QString(t).replace(QLatin1Char('\''), QStringLiteral("´")); }
// Binds empty text as NULL rather than as an empty string; text made of blanks is kept as it is.
QVariant testo(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(accento(t)); }

} // namespace

// Returns the first failed check in the order below, or nullopt when the texts pass. It works on
// the texts alone, without the database; whether the codes exist is settled later in
// ButtonCreaClick, which also deals with CodiceAvviamento. The second member of the result is the
// object name given to the edit in the constructor, because the caller finds the field to focus by
// that name.
std::optional<TControlloWizard> ControllaCampiWizard(const TCampiWizard& c)
{
    double v = 0;
    if (c.Componente.isEmpty()) return TControlloWizard{QStringLiteral("Attenzione: manca il Codice componente di partenza"), QStringLiteral("EditCodiceComponente")};
    if (c.Codice.isEmpty()) return TControlloWizard{QStringLiteral("Attenzione: manca il Nome prodotto finito"), QStringLiteral("EditCodice")};
    if (c.Codice.size() > 15)
        return TControlloWizard{QStringLiteral("Attenzione: il Nome prodotto finito supera i 15 caratteri"), QStringLiteral("EditCodice")};
    if (c.Descrizione.size() > 50)
        return TControlloWizard{QStringLiteral("Attenzione: la Descrizione supera i 50 caratteri"), QStringLiteral("EditDescrizione")};
    // Optional, but a text that is present must be a whole number: ButtonCreaClick converts it
    // with toLongLong, which would turn unreadable text into 0.
    if (!c.CodIVA.isEmpty() && !intero(c.CodIVA))
        return TControlloWizard{QStringLiteral("Attenzione: il Codice IVA non esiste"), QStringLiteral("EditCodIVA")};
    if (c.UDM.size() > 2) return TControlloWizard{QStringLiteral("Attenzione: l'UDM supera i 2 caratteri"), QStringLiteral("EditUDM")};
    if (!c.Soglia.isEmpty() && !numero(c.Soglia, v))
        return TControlloWizard{QStringLiteral("Attenzione: la Soglia di avviamento deve essere un valore numerico valido"),
                                QStringLiteral("EditSogliaAvviamento")};
    if (c.Lavorazione.isEmpty()) return TControlloWizard{QStringLiteral("Attenzione: manca la Lavorazione"), QStringLiteral("EditLavorazione")};
    if (!intero(c.Lavorazione))
        return TControlloWizard{QStringLiteral("Attenzione: la Lavorazione non esiste"), QStringLiteral("EditLavorazione")};
    // A sale price that is no number would be stored as garbage or fail the insert.
    if (!c.PrezzoVendita.isEmpty() && !numero(c.PrezzoVendita, v))
        return TControlloWizard{QStringLiteral("Attenzione: il Prezzo vendita prodotto finito deve essere un valore numerico valido"),
                                QStringLiteral("EditPrezzoVendita")};
    return std::nullopt;
}

// The signals are connected before the fields are filled, so that loading a remembered VAT code or
// processing step also starts the timer that fetches its description. The descrizione argument is
// kept in DescrizioneComponente for the comparison made in ButtonCreaClick.
TWizardDistELavForm::TWizardDistELavForm(QWidget* owner, TDataModuleWarf* dm, const QString& codice, const QString& descrizione)
    : plat::Dialog(owner), DescrizioneComponente(descrizione), dm_(dm)
{
    setObjectName(QStringLiteral("WizardDistELavForm"));
    setCaption(QStringLiteral("Wizard creazione distinta e lavorazione"));
    const QString icona = plat::programFolder() + QStringLiteral("Grafica/VELMOMAG.ICO");
    if (QFile::exists(icona)) setIconFile(icona);
    auto* g = new QGridLayout;
    int riga = 0;
    // Adds a button and its edit as the next grid row. A massimo of 0 leaves the length unlimited.
    // Since riga is advanced here, the row just added is riga - 1, which the labels in column 2
    // rely on. The object name must match the one used in ControllaCampiWizard and
    // ButtonCreaClick.
    auto campo = [&](QPushButton*& b, const QString& titolo, QLineEdit*& e, const char* nome, int massimo) {
        b = new QPushButton(titolo, this);
        e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        if (massimo > 0) e->setMaxLength(massimo);
        g->addWidget(b, riga, 0);
        g->addWidget(e, riga++, 1);
    };
    // As campo, but for a multi-line note, which spans columns 1 and 2 and so leaves no room for a
    // label beside it.
    auto memo = [&](QPushButton*& b, const QString& titolo, QPlainTextEdit*& m, const char* nome) {
        b = new QPushButton(titolo, this);
        m = new QPlainTextEdit(this);
        m->setObjectName(QString::fromLatin1(nome));
        m->setFixedHeight(60);
        g->addWidget(b, riga, 0, Qt::AlignTop);
        g->addWidget(m, riga++, 1, 1, 2);
    };
    campo(ButtonCodiceComponente, QStringLiteral("Codice &componente di partenza"), EditCodiceComponente, "EditCodiceComponente", 20);
    campo(ButtonCodice, QStringLiteral("Nome prodotto finito"), EditCodice, "EditCodice", 15);
    campo(ButtonDescrizione, QStringLiteral("Descrizione"), EditDescrizione, "EditDescrizione", 50);
    campo(ButtonPrezzoVendita, QStringLiteral("Prezzo vendita prodotto finito"), EditPrezzoVendita, "EditPrezzoVendita", 0);
    campo(ButtonCodIVA, QStringLiteral("Codice &IVA"), EditCodIVA, "EditCodIVA", 0);
    StaticAliquota = new QLabel(this);
    StaticDescrizioneIVA = new QLabel(this);
    auto* iva = new QHBoxLayout;
    iva->addWidget(StaticAliquota);
    iva->addWidget(StaticDescrizioneIVA, 1);
    // riga has already moved on, so riga - 1 puts the two labels beside the VAT edit; this must
    // stay directly after its campo call.
    g->addLayout(iva, riga - 1, 2);
    campo(ButtonUDM, QStringLiteral("UDM"), EditUDM, "EditUDM", 2);
    campo(ButtonSogliaAvviamento, QStringLiteral("Soglia avviamento"), EditSogliaAvviamento, "EditSogliaAvviamento", 0);
    campo(ButtonCodiceAvviamento, QStringLiteral("Codice a&vviamento"), EditCodiceAvviamento, "EditCodiceAvviamento", 20);
    memo(ButtonNoteArticolo, QStringLiteral("Note articolo"), MemoNoteArticolo, "MemoNoteArticolo");
    campo(ButtonLavorazione, QStringLiteral("&Lavorazione"), EditLavorazione, "EditLavorazione", 0);
    StaticLavorazione = new QLabel(this);
    g->addWidget(StaticLavorazione, riga - 1, 2);
    memo(ButtonNoteLavoraz, QStringLiteral("Note lavorazione"), MemoNoteLavoraz, "MemoNoteLavoraz");
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    auto* b = new QHBoxLayout;
    b->addStretch();
    ButtonCrea = new QPushButton(QStringLiteral("Crea &prodotto finito con distinte componenti e lavorazioni"), this);
    ButtonCrea->setObjectName(QStringLiteral("ButtonCrea"));
    ButtonAnnulla = new QPushButton(QStringLiteral("&Annulla"), this);
    ButtonAnnulla->setObjectName(QStringLiteral("ButtonAnnulla"));
    b->addWidget(ButtonCrea);
    b->addWidget(ButtonAnnulla);
    l->addLayout(b);
    // Only Annulla has a fixed result. ButtonCrea has none because the dialog may close with mrOk
    // only once the rows are written.
    setButtonModalResult(ButtonAnnulla, plat::mrCancel);

    // Buttons without a search only move the focus to their field.
    for (auto [pulsante, w] : {std::pair<QPushButton*, QWidget*>{ButtonCodice, EditCodice}, {ButtonDescrizione, EditDescrizione},
                               {ButtonPrezzoVendita, EditPrezzoVendita}, {ButtonUDM, EditUDM},
                               {ButtonSogliaAvviamento, EditSogliaAvviamento}, {ButtonNoteArticolo, MemoNoteArticolo},
                               {ButtonNoteLavoraz, MemoNoteLavoraz}})
        connect(pulsante, &QPushButton::clicked, w, [w] { w->setFocus(); });
    // Routes the clicks through plat::runGuarded, since Qt does not support exceptions that leave
    // a slot. The member pointer is captured by value because it is used long after the
    // constructor has returned.
    auto collega = [this](QPushButton* p, void (TWizardDistELavForm::*m)()) {
        connect(p, &QPushButton::clicked, this, [this, m] { plat::runGuarded([&] { (this->*m)(); }); });
    };
    collega(ButtonCodiceComponente, &TWizardDistELavForm::ButtonCodiceComponenteClick);
    collega(ButtonCodiceAvviamento, &TWizardDistELavForm::ButtonCodiceAvviamentoClick);
    collega(ButtonLavorazione, &TWizardDistELavForm::ButtonLavorazioneClick);
    collega(ButtonCodIVA, &TWizardDistELavForm::ButtonCodIVAClick);
    collega(ButtonCrea, &TWizardDistELavForm::ButtonCreaClick);
    // A typed "." is the decimal comma.
    connect(EditSogliaAvviamento, &QLineEdit::textEdited, this, [this](const QString& t) {
        // textEdited is not emitted by setText, so the replacement below does not call this
        // handler again. One character replaces another, as in "1.5" to "1,5", so the old cursor
        // position remains valid; it is restored because setText moves the cursor to the end.
        if (!t.contains(QLatin1Char('.'))) return;
        const int pos = EditSogliaAvviamento->cursorPosition();
        EditSogliaAvviamento->setText(QString(t).replace(QLatin1Char('.'), QLatin1Char(',')));
        EditSogliaAvviamento->setCursorPosition(pos);
    });
    // Each change restarts the 400 ms, so the look-up runs once typing pauses and not at every
    // key.
    for (QTimer* t : {&TimerCodIVA, &TimerLavorazione}) {
        t->setSingleShot(true);
        t->setInterval(400);
    }
    connect(EditCodIVA, &QLineEdit::textChanged, this, [this] {
        // The old rate and description are cleared at once, so they are not shown beside a code
        // they do not belong to while the timer runs.
        StaticAliquota->clear();
        StaticDescrizioneIVA->clear();
        TimerCodIVA.start();
    });
    connect(&TimerCodIVA, &QTimer::timeout, this, [this] {
        plat::runGuarded([&] {
            QString aliquota, descrizione;
            AiutoCodIva(dm_->Contesto(), EditCodIVA->text(), aliquota, descrizione);
            StaticAliquota->setText(aliquota);
            StaticDescrizioneIVA->setText(descrizione);
        });
    });
    connect(EditLavorazione, &QLineEdit::textChanged, this, [this] {
        StaticLavorazione->clear();
        TimerLavorazione.start();
    });
    connect(&TimerLavorazione, &QTimer::timeout, this, [this] {
        plat::runGuarded([&] {
            QString d;
            // A failed look-up only leaves the label empty; a half-typed code must not interrupt
            // the user with a message.
            try {
                LeggiRiga(dm_->Contesto()->IBDatabase1, QStringLiteral("SELECT DESCRIZIONE FROM LAVORAZ WHERE CODICE = :CODICE"),
                          {{QStringLiteral("CODICE"), EditLavorazione->text().trimmed()}},
                          [&](const plat::Statement& s) { d = s.field(0).asString(); });
            } catch (const std::exception&) {
            }
            StaticLavorazione->setText(d);
        });
    });

    EditCodiceComponente->setText(codice);
    // The component's code is the proposed product name. This edit holds 15 characters against the
    // component's 20, and QLineEdit cuts longer text in setText as well.
    EditCodice->setText(codice);
    EditDescrizione->setText(descrizione);
    TTabXForm* ctx = dm->Contesto();
    // Both arrays run parallel to kRicordi; a null slot marks an entry that belongs to the other
    // array, and the memo flag keeps the loop from touching it.
    QLineEdit* edits[] = {EditCodIVA, EditUDM, EditSogliaAvviamento, EditCodiceAvviamento, nullptr, EditLavorazione, nullptr};
    QPlainTextEdit* memos[] = {nullptr, nullptr, nullptr, nullptr, MemoNoteArticolo, nullptr, MemoNoteLavoraz};
    for (size_t i = 0; i < std::size(kRicordi); ++i) {
        const QString nome = QString::fromLatin1(kRicordi[i].nome);
        if (kRicordi[i].memo) memos[i]->setPlainText(ctx->ValoreMTabX(nome, false));
        else edits[i]->setText(ctx->ValoreTabX(nome, false));
    }
    resize(640, sizeHint().height());
}

// Stores the texts as typed, in the order of kRicordi, including empty ones, which replace the
// earlier value. It is called only after the inserts have succeeded, so a cancelled or failed run
// leaves the remembered values alone.
void TWizardDistELavForm::salvaValori()
{
    TTabXForm* ctx = dm_->Contesto();
    const QString valori[] = {EditCodIVA->text(), EditUDM->text(), EditSogliaAvviamento->text(), EditCodiceAvviamento->text(),
                              MemoNoteArticolo->toPlainText(), EditLavorazione->text(), MemoNoteLavoraz->toPlainText()};
    for (size_t i = 0; i < std::size(kRicordi); ++i) {
        const QString nome = QString::fromLatin1(kRicordi[i].nome);
        if (kRicordi[i].memo) ctx->SettaValoreMTabX(nome, valori[i], false);
        else ctx->SettaValoreTabX(nome, valori[i], false);
    }
}

// Returns quietly when the code is free and throws with the message for the user when ANAMAG has
// it. It shows nothing itself, so the caller must handle the exception. The query runs in a
// transaction of its own, apart from the main one.
void TWizardDistELavForm::VerificaProdottoFinito(const QString& codice)
{
    TransazionePropria t(&dm_->Contesto()->IBDatabase1);
    plat::Statement st(&dm_->Contesto()->IBDatabase1, &t.tr);
    st.setSql(QStringLiteral("SELECT FIRST 1 ID FROM ANAMAG WHERE CODICE = :CODICE"));
    st.setParam(QStringLiteral("CODICE"), codice);
    st.execQuery();
    if (!st.eof())
        throw std::runtime_error((QStringLiteral("Attenzione: il codice \"") + codice + QStringLiteral("\" è già utilizzato in anagrafica"))
                                     .toStdString());
}

namespace {

// Runs the shared search dialog on one table and returns its answer, which callers treat as empty
// when nothing was chosen. The first name in ritorno is the main return field and the rest are
// appended in order, so the answer must be taken apart in that order. With an empty posizione no
// positioning field is passed either.
QString ricerca(TDataModuleWarf* dm, const QString& tabella, int sitForm, int sitGriglia, const QList<QPair<QString, QString>>& campi,
                const QStringList& ritorno, const QString& posizione)
{
    TZynRicerca r;
    PreparaRicerca(r, tabella, dm->CodiceProgetto, sitForm, sitGriglia, campi, ritorno.value(0),
                   posizione.isEmpty() ? QString() : QStringLiteral("CODICE"), posizione);
    for (int i = 1; i < ritorno.size(); ++i) r.CampiRitorno << ritorno[i];
    QString risposta;
    EseguiRicerca(r, dm->Contesto()->GetNumUser(), risposta);
    return risposta;
}

const QList<QPair<QString, QString>> kCampiArticolo = {{QStringLiteral("CODICE"), QStringLiteral("Codice")},
                                                       {QStringLiteral("DESCRIZIONE1"), QStringLiteral("Descrizione 1")}};

} // namespace

// A chosen component also overwrites the product code and description, which start out as copies
// of the component's. DescrizioneComponente has to follow, because ButtonCreaClick compares the
// final description with it.
void TWizardDistELavForm::ButtonCodiceComponenteClick()
{
    EditCodiceComponente->setFocus();
    const QString r = ricerca(dm_, QStringLiteral("ANAMAG"), 52, 53, kCampiArticolo,
                              {QStringLiteral("CODICE"), QStringLiteral("DESCRIZIONE1")}, EditCodiceComponente->text());
    // Without a choice the fields keep what was typed.
    if (r.isEmpty()) return;
    QString codice, descrizione;
    DividiRisposta(r, codice, descrizione);
    EditCodiceComponente->setText(codice);
    EditCodice->setText(codice);
    EditDescrizione->setText(descrizione);
    DescrizioneComponente = descrizione;
}

void TWizardDistELavForm::ButtonCodiceAvviamentoClick()
{
    EditCodiceAvviamento->setFocus();
    const QString r = ricerca(dm_, QStringLiteral("ANAMAG"), 52, 53, kCampiArticolo, {QStringLiteral("CODICE")}, EditCodiceAvviamento->text());
    // The code is the part of the answer before the first semicolon.
    if (!r.isEmpty()) EditCodiceAvviamento->setText(r.section(QLatin1Char(';'), 0, 0));
}

void TWizardDistELavForm::ButtonLavorazioneClick()
{
    EditLavorazione->setFocus();
    const QString r = ricerca(dm_, QStringLiteral("LAVORAZ"), 90, 91,
                              {{QStringLiteral("CODICE"), QStringLiteral("Codice")}, {QStringLiteral("DESCRIZIONE"), QStringLiteral("Descrizione")}},
                              {QStringLiteral("CODICE")}, accento(EditLavorazione->text()));
    if (!r.isEmpty()) EditLavorazione->setText(r.section(QLatin1Char(';'), 0, 0));
}

void TWizardDistELavForm::ButtonCodIVAClick()
{
    // The answer replaces the code, also when nothing was chosen.
    EditCodIVA->setText(RicercaCodIvaArticoli(dm_, EditCodIVA->text()));
    EditCodIVA->setFocus();
}

// Works in stages: text checks, look-ups, the question about an unchanged description, the
// inserts, then the remembered values and the commit. A return before the inserts has written
// nothing, and the dialog stays open with the input intact so that the user can correct it.
void TWizardDistELavForm::ButtonCreaClick()
{
    // The braces fill TCampiWizard by position, so this order must match its declaration.
    const TCampiWizard c{EditCodiceComponente->text(), EditCodice->text(), EditDescrizione->text(), EditPrezzoVendita->text(),
                         EditCodIVA->text(), EditUDM->text(), EditSogliaAvviamento->text(), EditCodiceAvviamento->text(),
                         EditLavorazione->text()};
    // Shows the warning and focuses the field with that object name; an unknown name just leaves
    // the focus where it is. It returns nothing, which is what allows "return avvisa(...)" further
    // down.
    auto avvisa = [this](const QString& messaggio, const QString& campo) {
        plat::messageDlg(messaggio, plat::MsgType::Warning, plat::mbOK);
        if (auto* w = findChild<QWidget*>(campo)) w->setFocus();
    };
    if (const auto errore = ControllaCampiWizard(c)) {
        avvisa(errore->Messaggio, errore->Campo);
        return;
    }
    TTabXForm* ctx = dm_->Contesto();
    // These are the values for normal use, where the component must exist and the product must
    // not. An import may change both: with a missing component "A1" and an existing product "P1",
    // only the article row for "A1" is inserted, while the bill and processing rows are written in
    // either case.
    bool creaComponente = false, creaProdotto = true;
    {
        // Shared by the look-ups below and out of scope before the question to the user and before
        // the writes.
        TransazionePropria t(&ctx->IBDatabase1);
        // The select passed in must name its parameter :CODICE, whichever table it reads.
        auto esiste = [&](const QString& sql, const QVariant& valore) {
            plat::Statement st(&ctx->IBDatabase1, &t.tr);
            st.setSql(sql);
            st.setParam(QStringLiteral("CODICE"), valore);
            st.execQuery();
            return !st.eof();
        };
        const QString articolo = QStringLiteral("SELECT FIRST 1 ID FROM ANAMAG WHERE CODICE = :CODICE");
        if (!esiste(articolo, c.Componente)) {
            if (!DaImportazione) return avvisa(QStringLiteral("Attenzione: il Codice componente di partenza non esiste"), QStringLiteral("EditCodiceComponente"));
            creaComponente = true;
        }
        if (esiste(articolo, c.Codice)) {
            if (!DaImportazione) return avvisa(QStringLiteral("Attenzione: il Codice del prodotto finito esiste già"), QStringLiteral("EditCodice"));
            creaProdotto = false;
        }
        // Required in both modes; an empty code gets the same message as an unknown one.
        if (c.CodiceAvviamento.isEmpty() || !esiste(articolo, c.CodiceAvviamento))
            return avvisa(QStringLiteral("Attenzione: il Codice avviamento non esiste"), QStringLiteral("EditCodiceAvviamento"));
        if (!esiste(QStringLiteral("SELECT FIRST 1 CODICE FROM LAVORAZ WHERE CODICE = :CODICE"), c.Lavorazione.trimmed()))
            return avvisa(QStringLiteral("Attenzione: il Codice lavorazione non esiste"), QStringLiteral("EditLavorazione"));
        // The conversion cannot fail here, because ControllaCampiWizard has already accepted the
        // text as a whole number.
        if (!c.CodIVA.isEmpty() && !esiste(QStringLiteral("SELECT FIRST 1 CODICE FROM CODIVA WHERE CODICE = :CODICE"), c.CodIVA.trimmed().toLongLong()))
            return avvisa(QStringLiteral("Attenzione: il Codice IVA non esiste"), QStringLiteral("EditCodIVA"));
    }
    // Catches a description left as proposed. Two empty descriptions count as equal too, so the
    // question appears for them as well.
    if (c.Descrizione == DescrizioneComponente &&
        plat::messageDlg(QStringLiteral("Attenzione: la Descrizione del prodotto finito coincide con quella del componente.\nProcedere lo stesso?"),
                         plat::MsgType::Confirmation, plat::mbYesNo) != plat::mrYes) {
        EditDescrizione->setFocus();
        return;
    }

    double soglia = 0, prezzo = 0;
    // Separates an empty field from a zero: "0" is stored as 0, while an empty threshold or price
    // becomes NULL.
    const bool conSoglia = !c.Soglia.trimmed().isEmpty() && numero(c.Soglia, soglia);
    const bool conPrezzo = !c.PrezzoVendita.trimmed().isEmpty() && numero(c.PrezzoVendita, prezzo);
    const QDate oggi = QDate::currentDate();
    const QVariant iva = c.CodIVA.trimmed().isEmpty() ? QVariant() : QVariant(c.CodIVA.trimmed().toLongLong());
    plat::Transaction& tr = ctx->IBTransaction1;
    // Declared outside the try so that the catch can still record the statement that was running
    // and its parameters.
    QString sql;
    ParametriSql par;
    try {
        tr.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &tr);
        // The statement is noted before it runs, otherwise the catch would report the previous
        // one. Closing it afterwards lets the next insert reuse st.
        auto esegui = [&](const QString& s, const ParametriSql& p) {
            sql = s;
            par = p;
            ImpostaIstruzione(st, s, p);
            st.execute();
            st.close();
        };
        // Serves both the product and an imported component; :OGGI appears twice, so one parameter
        // fills the creation and the modification date.
        const QString nuovoArticolo = QStringLiteral(
            "INSERT INTO ANAMAG (ID, CODICE, TIPOARTICOLO, DESCRIZIONE1, INFO2, INFO4, UDM, CODIVA, NOTE, PREZZOVENDITA, "
            "DATACREAZIONE, DATAULTIMAMODIFICA, STATUS) VALUES (:ID, :CODICE, :TIPO, :DESCRIZIONE1, :INFO2, :INFO4, :UDM, "
            ":CODIVA, :NOTE, :PREZZOVENDITA, :OGGI, :OGGI, 0)");
        // The product is type F and carries the start-up code in INFO2 and the threshold in INFO4.
        // When an import finds the product already there, its article row is left unchanged.
        if (creaProdotto)
            esegui(nuovoArticolo, {{QStringLiteral("ID"), ctx->ValoreGeneratore(QStringLiteral("IDANAMAGCOUNTER")).toLongLong()},
                                   {QStringLiteral("CODICE"), accento(c.Codice)},
                                   {QStringLiteral("TIPO"), QStringLiteral("F")},
                                   {QStringLiteral("DESCRIZIONE1"), testo(c.Descrizione)},
                                   {QStringLiteral("INFO2"), testo(c.CodiceAvviamento)},
                                   {QStringLiteral("INFO4"), conSoglia ? QVariant(soglia) : QVariant()},
                                   {QStringLiteral("UDM"), testo(c.UDM)},
                                   {QStringLiteral("CODIVA"), iva},
                                   {QStringLiteral("NOTE"), testo(MemoNoteArticolo->toPlainText())},
                                   {QStringLiteral("PREZZOVENDITA"), conPrezzo ? QVariant(prezzo) : QVariant()},
                                   {QStringLiteral("OGGI"), oggi}});
        // The new component, type C, takes its description, unit and VAT code from the product's
        // fields; start-up code, threshold, notes and price stay NULL. This must come before the
        // bill row, whose select reads the component from ANAMAG.
        if (creaComponente)
            esegui(nuovoArticolo, {{QStringLiteral("ID"), ctx->ValoreGeneratore(QStringLiteral("IDANAMAGCOUNTER")).toLongLong()},
                                   {QStringLiteral("CODICE"), accento(c.Componente)},
                                   {QStringLiteral("TIPO"), QStringLiteral("C")},
                                   {QStringLiteral("DESCRIZIONE1"), testo(c.Descrizione)},
                                   {QStringLiteral("INFO2"), QVariant()},
                                   {QStringLiteral("INFO4"), QVariant()},
                                   {QStringLiteral("UDM"), testo(c.UDM)},
                                   {QStringLiteral("CODIVA"), iva},
                                   {QStringLiteral("NOTE"), QVariant()},
                                   {QStringLiteral("PREZZOVENDITA"), QVariant()},
                                   {QStringLiteral("OGGI"), oggi}});
        // Copies description, price and unit from the component's article as they are now, with
        // quantity 1 and row number 1. A component just created by an import has no price, so its
        // bill row has none either. If the select found no article, nothing would be inserted and
        // no error raised, which is why the component is dealt with first.
        esegui(QStringLiteral("INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, QUANTITACOMPONENTE, "
                              "DESCRIZIONECOMPONENTE, PREZZO, UDM) SELECT :PRODOTTO, '0', 1, CODICE, 1, DESCRIZIONE1, "
                              "PREZZOVENDITA, UDM FROM ANAMAG WHERE CODICE = :COMPONENTE"),
               {{QStringLiteral("PRODOTTO"), accento(c.Codice)}, {QStringLiteral("COMPONENTE"), accento(c.Componente)}});
        // Drawn before the insert because the DISTART row below needs the same number to refer to
        // this processing step.
        const qint64 idLav = ctx->ValoreGeneratore(QStringLiteral("IDDISTLAVCOUNTER")).toLongLong();
        esegui(QStringLiteral("INSERT INTO DISTLAV (ID, CODICEARTICOLO, SEQUENZA, CODICELAVORAZIONE, NOTE, CHECKFINE) "
                              "VALUES (:ID, :CODICE, 1, :LAVORAZIONE, :NOTE, '0')"),
               {{QStringLiteral("ID"), idLav},
                {QStringLiteral("CODICE"), accento(c.Codice)},
                {QStringLiteral("LAVORAZIONE"), c.Lavorazione.trimmed()},
                {QStringLiteral("NOTE"), testo(MemoNoteLavoraz->toPlainText())}});
        // Makes the starting component the single material of the step, quantity 1.
        esegui(QStringLiteral("INSERT INTO DISTART (IDDISTLAV, SEQUENZA, CODICECOMPONENTE, QUANTITA) VALUES (:ID, 1, :COMPONENTE, 1)"),
               {{QStringLiteral("ID"), idLav}, {QStringLiteral("COMPONENTE"), accento(c.Componente)}});
    } catch (const std::exception& e) {
        // The three steps of the failure path are kept apart: trouble while recording the error
        // must not prevent the rollback, and trouble in the rollback must not hide the message.
        // The rollback discards the inserts together, so no product remains without its bill or
        // processing step.
        try { SalvaErroreSql(sql, par); } catch (const std::exception&) {}
        try { if (tr.inTransaction()) tr.rollbackRetaining(); } catch (const std::exception&) {}
        plat::messageDlg(QStringLiteral("Errore interno: impossibile completare l'operazione\n") + QString::fromUtf8(e.what()),
                         plat::MsgType::Error, plat::mbOK);
        // The dialog stays open, so the user can change the input and try again.
        return;
    }
    // The remembered values commit the main transaction: the new rows become
    // durable with them.
    salvaValori();
    // Whatever is still open is committed before the dialog reports mrOk, since the opener then
    // takes the product code as created.
    if (tr.inTransaction()) tr.commitRetaining();
    setModalResult(plat::mrOk);
}

// Registers the opening of the dialog. The request's SlotModulo must point to a TDataModuleWarf,
// as the cast is not checked. On return Scelto tells whether the product was created.
void RegistraWizardDistELav()
{
    RegistraApertura(Finestre::WizardDistELav, [](TRichiestaApertura& r) {
        auto* dm = static_cast<TDataModuleWarf*>(*r.SlotModulo);
        TWizardDistELavForm f(r.Padre, dm, r.Codice, r.Valori[QStringLiteral("Descrizione")].toString());
        // Must run after the constructor, whose proposed code and remembered notes it replaces,
        // and before showModal, since the click handler reads DaImportazione. The mode name has to
        // match exactly, case included.
        if (r.Modo == QLatin1String("Importazione")) {
            f.EditCodice->setText(r.Valori[QStringLiteral("Prodotto")].toString());
            f.MemoNoteArticolo->setPlainText(r.Valori[QStringLiteral("Note")].toString());
            f.DaImportazione = true;
        }
        r.Scelto = f.showModal() == plat::mrOk;
        // The final code is handed back only on success, as the user may have changed the proposed
        // one; after a cancel the request's values stay untouched.
        if (r.Scelto) r.Valori[QStringLiteral("Codice")] = f.EditCodice->text();
    });
}

} // namespace warf
