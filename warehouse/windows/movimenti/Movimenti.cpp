/*
 * Holds the common body of the stock and order movement windows, driven by a schema that names the
 * table, the causals and the fields. The list frame shows the current row at once and looks up
 * names and article figures after a short pause; the edit frame loads a row, checks what was typed
 * and stores it. A new movement is first inserted with its header only, from a dialog, and the
 * edit page then completes that row with an UPDATE. Insertions, stores and deletions take a hold
 * on the warehouse first, and stores and deletions end by recalculating the articles they touch.
 */
#include "warehouse/windows/movimenti/Movimenti.h"

#include <algorithm>

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <cmath>

#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/hooks/DataModuleAzinel.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/PresaMagazzino.h"
#include "warehouse/data/ScritturaMovimenti.h"
#include "warehouse/windows/movimenti/InsMovForm.h"

namespace warf {

namespace {
void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }
void errore(const QString& t) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK); }

// Today's date as text, in the form the date editors hold and RicalcoloProgMag is given.
QString oggi() { return plat::dateToStr(QDate::currentDate()); }

// Only a text of no characters becomes NULL. The test does not trim, so a single blank stays a
// value; callers that want blanks dropped, as for the article extension, trim first.
QVariant codiceONull(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); }

// A "." typed in a number field becomes the decimal comma.
void virgolaDecimale(QLineEdit* e)
{
    // textEdited fires for the user's input and not for setText, so the replacement does not call
    // this handler again. setText moves the cursor to the end, hence the saved position, which
    // stays right because one character replaces one: "12.5" with the cursor after the point
    // becomes "12,5" with the cursor after the comma.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        if (!t.contains(QLatin1Char('.'))) return;
        const int pos = e->cursorPosition();
        QString n = t;
        n.replace(QLatin1Char('.'), QLatin1Char(','));
        e->setText(n);
        e->setCursorPosition(pos);
    });
}

// The accelerator variant is for the edit page's button. Messages and the list page take the plain
// one; in a message box the "&" would be printed as it is.
QString etichettaPersona(const QString& tipo, bool acceleratore)
{
    if (tipo == QLatin1String("C")) return acceleratore ? QStringLiteral("Codice &Cliente") : QStringLiteral("Codice Cliente");
    if (tipo == QLatin1String("F"))
        return acceleratore ? QStringLiteral("Codice &Fornitore") : QStringLiteral("Codice Fornitore");
    return QStringLiteral("Codice Persona");
}

// Any kind other than "F", the empty one included, falls to the customer column. Code that writes
// must therefore test for "C" or "F" before it uses the result.
QString colonnaPersona(const QString& tipo)
{
    return tipo == QLatin1String("F") ? QStringLiteral("CODICEFORNITORE") : QStringLiteral("CODICECLIENTE");
}

// The first value of a one-row statement, empty when there is none or the
// table is missing.
QString primoValore(TTabXForm* ctx, const QString& sql, const ParametriSql& parametri)
{
    // A failed query and a missing row look the same to the caller, which just shows an empty
    // name. The transaction is started if none is active and is left open afterwards.
    try {
        ctx->IBTransaction1.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(st, sql, parametri);
        st.execQuery();
        return st.eof() ? QString() : st.field(0).asString();
    } catch (const std::exception&) {
        return QString();
    }
}

// The article's description and its figures in the warehouse and opening;
// false when the article does not exist.
bool leggiArticolo(TTabXForm* ctx, const QString& magazzino, const QString& apertura, const QString& codice,
                   const QString& estensione, QString& descrizione, std::map<QString, QString>& figure)
{
    // The LEFT JOIN keeps an article that has no PROGMAG row for this warehouse and opening: the
    // result is still true, with the description filled and the quantities empty. COALESCE makes a
    // NULL extension equal to an empty one on both sides, so an article without extension is found
    // from an empty editor. The figures are cleared first, so none of a previous article remain.
    figure.clear();
    if (codice.isEmpty()) return false;
    try {
        ctx->IBTransaction1.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(
            st,
            QStringLiteral("SELECT A.DESCRIZIONE1, A.PREZZOACQUISTONETTO, P.QUANTITAPRESENTE, P.QACQUISTATA, P.QVENDUTA, "
                           "P.QALTRICARICHI, P.QALTRISCARICHI FROM ANAMAG A LEFT JOIN PROGMAG P ON P.CODICE = A.CODICE "
                           "AND COALESCE(P.ESTENSIONE, '') = COALESCE(A.ESTENSIONE, '') AND P.MAGAZZINO = :MAGAZZINO "
                           "AND P.IDAPERTURA = :IDAPERTURA WHERE A.CODICE = :CODICE AND COALESCE(A.ESTENSIONE, '') = "
                           ":ESTENSIONE"),
            {{QStringLiteral("MAGAZZINO"), magazzino.toLongLong()},
             {QStringLiteral("IDAPERTURA"), apertura.toLongLong()},
             {QStringLiteral("CODICE"), codice},
             {QStringLiteral("ESTENSIONE"), estensione}});
        st.execQuery();
        if (st.eof()) return false;
        descrizione = st.field(0).asString();
        for (const char* c : {"PREZZOACQUISTONETTO", "QUANTITAPRESENTE", "QACQUISTATA", "QVENDUTA", "QALTRICARICHI",
                              "QALTRISCARICHI"}) {
            // A NULL figure becomes an empty text rather than 0, so that a quantity never recorded
            // can be told from a zero.
            const auto f = st.fieldByName(QString::fromLatin1(c));
            figure[QString::fromLatin1(c)] = f.isNull() ? QString() : plat::floatToStr(f.asFloat());
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

const std::vector<std::pair<QString, QString>>& etichetteGiacenze()
{
    // The order here is the order on the list page. The names must match those leggiArticolo
    // stores in its map: DecodificaOra looks each one up there, and a name it does not hold would
    // show an empty box.
    static const std::vector<std::pair<QString, QString>> e = {
        {QStringLiteral("QUANTITAPRESENTE"), QStringLiteral("Q. Presente")},
        {QStringLiteral("QACQUISTATA"), QStringLiteral("Q. Acquistata")},
        {QStringLiteral("QVENDUTA"), QStringLiteral("Q. Venduta")},
        {QStringLiteral("QALTRICARICHI"), QStringLiteral("Q. Altri Carichi")},
        {QStringLiteral("QALTRISCARICHI"), QStringLiteral("Q. Altri Scarichi")},
        {QStringLiteral("PREZZOACQUISTONETTO"), QStringLiteral("Pr. Acq. Netto")},
    };
    return e;
}
} // namespace

QString TestoCampoMovimento(plat::Dataset& ds, const QString& colonna)
{
    // The text is made from the value's own type, not from the schema. Dates and doubles go
    // through the plat formatting functions because Memorizza later parses the same editors with
    // their plat counterparts; a NULL becomes an empty text, which Memorizza turns back into NULL.
    const auto f = ds.fieldByName(colonna);
    if (f.isNull()) return QString();
    const QVariant v = f.value();
    if (v.metaType().id() == QMetaType::QDate) return plat::dateToStr(v.toDate());
    if (v.metaType().id() == QMetaType::Double) return plat::floatToStr(v.toDouble());
    return f.asString();
}

// ------------------------------------------------------------------ list frame

TFrameMovimentiEdit1::TFrameMovimentiEdit1(const TSchemaMovimenti& schema, QWidget* parent)
    : TFrameRegistroEdit1(parent, true)
{
    ButtonNuovo->setObjectName(QStringLiteral("ButtonNuovo"));
    ButtonEdit->setObjectName(QStringLiteral("ButtonEdit"));
    ButtonElimina->setObjectName(QStringLiteral("ButtonElimina"));
    ButtonNuovo->setText(QStringLiteral("Nuova &Operaz."));
    ButtonNuovoMovim = new QPushButton(QStringLiteral("Nuovo &Movim."), this);
    ButtonNuovoMovim->setObjectName(QStringLiteral("ButtonNuovoMovim"));
    ButtonEditaArticolo = new QPushButton(QStringLiteral("Edita Articolo &Y"), this);
    ButtonEditaArticolo->setObjectName(QStringLiteral("ButtonEditaArticolo"));
    ButtonRicerche = new QPushButton(QStringLiteral("&Ricerche"), this);
    ButtonRicerche->setObjectName(QStringLiteral("ButtonRicerche"));
    // Unchecked casts: the base frame's layout must be a horizontal box whose second item is the
    // vertical column of buttons. The positions count the buttons already inserted, so the order
    // of the three calls matters: the search button goes to the top, the new movement button after
    // the first base button and the article button after the third.
    auto* colonna = static_cast<QVBoxLayout*>(static_cast<QHBoxLayout*>(layout())->itemAt(1)->layout());
    colonna->insertWidget(0, ButtonRicerche);
    colonna->insertWidget(2, ButtonNuovoMovim);
    colonna->insertWidget(5, ButtonEditaArticolo);

    ComboCausale = new QComboBox(this);
    ComboCausale->setObjectName(QStringLiteral("ComboCausale"));
    auto* g = LayoutCampi;
    auto* bCausale = EtichettaPulsante(QStringLiteral("Causale"), ComboCausale, AreaCampi);
    g->addWidget(bCausale, 0, 0);
    g->addWidget(ComboCausale, 0, 1, 1, 3);
    // The fixed header fields come before the schema's own. PERSONA is not a column: it stands for
    // the customer or supplier code, whichever the causal calls for, and has no caption here
    // because its button's text changes with the row.
    std::vector<std::pair<QString, QString>> campi = {
        {QStringLiteral("Data"), QStringLiteral("DATA")},
        {QStringLiteral("Nome Operazione"), QStringLiteral("NOMEOPERAZIONE")},
        {QString(), QStringLiteral("PERSONA")},
        {QStringLiteral("Articolo"), QStringLiteral("CODICEARTICOLO")},
        {QStringLiteral("Est."), QStringLiteral("ESTENSIONECODICEART")},
    };
    for (const TCampoMovimento& c : schema.Campi) campi.emplace_back(c.Etichetta, c.Colonna);
    int i = 0;
    // Fills the grid in slots, two to a row, below the causal in row 0: slot 0 goes to row 1,
    // columns 0 and 1, slot 1 to row 1, columns 2 and 3, slot 2 to row 2. The counter is shared by
    // all the loops below.
    auto aggiungi = [&](QWidget* etichetta, QWidget* editor) {
        const int r = 1 + i / 2, c = (i % 2) * 2;
        g->addWidget(etichetta, r, c);
        g->addWidget(editor, r, c + 1);
        ++i;
    };
    auto solaLettura = [this](const QString& nome) {
        auto* e = new QLineEdit(AreaCampi);
        e->setReadOnly(true);
        e->setObjectName(nome);
        return e;
    };
    // Three fields take a second slot for a text that is looked up: the person's name, the
    // article's description and the agent's name. With the 14 fields of the stock schema this
    // makes 5 + 14 + 3 = 22 slots.
    for (const auto& [testo, col] : campi) {
        QLineEdit* e = solaLettura(QStringLiteral("Edit") + col);
        Campi[col] = e;
        if (col == QLatin1String("PERSONA")) {
            ButtonPersona = new QPushButton(QStringLiteral("Codice Persona"), AreaCampi);
            ButtonPersona->setFlat(true);
            aggiungi(ButtonPersona, e);
            EditNomePersona = solaLettura(QStringLiteral("EditNomePersona"));
            aggiungi(new QLabel(QStringLiteral("Nome"), AreaCampi), EditNomePersona);
        } else if (col == QLatin1String("ESTENSIONECODICEART")) {
            aggiungi(new QLabel(testo, AreaCampi), e);
            EditDescrizioneArticolo = solaLettura(QStringLiteral("EditDescrizioneArticolo"));
            aggiungi(new QLabel(QStringLiteral("Descrizione"), AreaCampi), EditDescrizioneArticolo);
        } else if (col == QLatin1String("AGENTE")) {
            aggiungi(new QLabel(testo, AreaCampi), e);
            EditNomeAgente = solaLettura(QStringLiteral("EditNomeAgente"));
            aggiungi(new QLabel(QStringLiteral("Nome Agente"), AreaCampi), EditNomeAgente);
        } else {
            aggiungi(new QLabel(testo, AreaCampi), e);
        }
    }
    // The figures start on a fresh row: an odd count leaves the right half of the last row empty.
    if (i % 2) ++i;
    for (const auto& [col, testo] : etichetteGiacenze()) {
        QLineEdit* e = solaLettura(QStringLiteral("Edit") + col);
        Giacenze[col] = e;
        aggiungi(new QLabel(testo, AreaCampi), e);
    }
    // The first row for the check boxes, below all the slots. For stock movements 22 slots and 6
    // figures make 28, the last of them in row 14, and the boxes go to row 16.
    const int r = 2 + i / 2;
    int k = 0;
    for (const auto& [col, testo] : schema.Spunte) {
        auto* c = new QCheckBox(testo, AreaCampi);
        c->setEnabled(false);
        Spunte[col] = c;
        g->addWidget(c, r, 1 + 2 * (k++ % 2));
    }
    // Each start restarts the 400 ms, so scrolling quickly through the list runs the look-up
    // queries once, for the row on which the selection comes to rest.
    TimerDecodifica.setSingleShot(true);
    TimerDecodifica.setInterval(400);
    connect(&TimerDecodifica, &QTimer::timeout, this, [this] { DecodificaOra(); });
}

void TFrameMovimentiEdit1::Inizializza(TFinestraMovimenti* finestra)
{
    // Needs the window's causals already read. CodiciFiltro runs parallel to the combo's items,
    // with an empty code for the leading empty item, so that the code is found by position and
    // never cut out of the displayed text, which for stock movements also holds the description.
    f_ = finestra;
    const bool ordini = f_->Schema.Tabella == QLatin1String("MOVORD");
    ComboCausale->addItem(QString());
    CodiciFiltro << QString();
    for (const auto& [codice, c] : f_->Causali) {
        ComboCausale->addItem(ordini ? codice : codice + QStringLiteral(" - ") + c.Descrizione);
        CodiciFiltro << codice;
    }
    try {
        Filtro = f_->Contesto()->CaricaParametro(f_->Schema.ParametroCausale);
    } catch (const std::exception&) {
    }
    // A remembered code that is no longer a causal shows no selection and
    // stays the filter until another entry is chosen.
    ComboCausale->setCurrentIndex(int(CodiciFiltro.indexOf(Filtro)));
    // activated is emitted for the user's choice only, so setting the index above does not reopen
    // the list. The list reopens without a key, since the row that was current may not pass the
    // new filter.
    connect(ComboCausale, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        Filtro = CodiciFiltro.value(i);
        f_->RiapriLista(QVariant(), 0);
    });
    connect(&f_->QueryLista, &plat::Dataset::afterScroll, this, [this] { Mostra(); });
    connect(&f_->QueryLista, &plat::Dataset::dataReset, this, [this] { Mostra(); });
}

// The base frame switches its buttons by the flag alone, so the buttons that change data are
// turned off again after it when editing is disabled. The search, the article button and the
// filter stay usable for a user who may only browse.
void TFrameMovimentiEdit1::AbilitaControlli(bool on)
{
    TFrameRegistroEdit1::AbilitaControlli(on);
    ButtonRicerche->setEnabled(on);
    ButtonNuovoMovim->setEnabled(on && !disabilitata_);
    ButtonEditaArticolo->setEnabled(on);
    ComboCausale->setEnabled(on);
    if (disabilitata_)
        for (QPushButton* b : {ButtonNuovo, ButtonEdit, ButtonElimina}) b->setEnabled(false);
}

void TFrameMovimentiEdit1::DisabilitaEditazione()
{
    // The flag outlives this call: without it the next AbilitaControlli(true) would bring the
    // buttons back. Nothing in this frame clears it.
    disabilitata_ = true;
    for (QPushButton* b : {ButtonNuovo, ButtonNuovoMovim, ButtonEdit, ButtonElimina}) b->setEnabled(false);
}

// Runs at every change of the current row. What the row itself holds is shown now; names,
// description and figures are emptied at once, so that those of the previous row are not seen
// beside the new one, and are filled by DecodificaOra when the timer ends.
void TFrameMovimentiEdit1::Mostra()
{
    EditNomePersona->clear();
    EditDescrizioneArticolo->clear();
    EditNomeAgente->clear();
    for (auto& [c, e] : Giacenze) e->clear();
    plat::Dataset& ds = f_->QueryLista;
    const bool vuota = f_->ListaVuota();
    QString persona;
    try {
        // The kind of the row's causal decides which of the two person columns is read. For a
        // causal that is unknown or has no kind the person field stays empty, whatever the row
        // holds.
        persona = vuota ? QString() : f_->PersonaCausale(ds.fieldByName(QStringLiteral("CAUSALE")).asString());
        for (auto& [col, e] : Campi) {
            if (vuota) e->clear();
            else if (col == QLatin1String("PERSONA"))
                e->setText(persona == QLatin1String("F") || persona == QLatin1String("C")
                               ? TestoCampoMovimento(ds, colonnaPersona(persona))
                               : QString());
            else e->setText(TestoCampoMovimento(ds, col));
        }
        for (auto& [col, c] : Spunte) c->setChecked(!vuota && ds.fieldByName(col).asString() == QLatin1String("1"));
    } catch (const std::exception&) {
    }
    // A causal without kind leaves the label as it was.
    if (persona == QLatin1String("C") || persona == QLatin1String("F")) ButtonPersona->setText(etichettaPersona(persona, false));
    TimerDecodifica.start();
}

void TFrameMovimentiEdit1::DecodificaOra()
{
    // Stopped first because the work is done now, whoever asked for it. The window pointer is null
    // until Inizializza, and an empty list has nothing to look up.
    TimerDecodifica.stop();
    if (!f_ || f_->ListaVuota()) return;
    QString tipo;
    try {
        tipo = f_->PersonaCausale(f_->QueryLista.fieldByName(QStringLiteral("CAUSALE")).asString());
    } catch (const std::exception&) {
    }
    if (tipo == QLatin1String("C") || tipo == QLatin1String("F"))
        EditNomePersona->setText(f_->NomePersona(tipo, Campi[QStringLiteral("PERSONA")]->text()));
    EditNomeAgente->setText(f_->NomeAgente(Campi[QStringLiteral("AGENTE")]->text()));
    QString descrizione;
    std::map<QString, QString> figure;
    // The article is read with the current warehouse and opening, so the figures are those of this
    // warehouse only. When it is not found, the boxes stay as Mostra emptied them.
    if (leggiArticolo(f_->Contesto(), f_->DM()->MagazzinoCorrente, f_->DM()->IDAperturaCorrente,
                      Campi[QStringLiteral("CODICEARTICOLO")]->text(),
                      Campi[QStringLiteral("ESTENSIONECODICEART")]->text().trimmed(), descrizione, figure)) {
        EditDescrizioneArticolo->setText(descrizione);
        for (auto& [c, e] : Giacenze) e->setText(figure[c]);
    }
}

// ------------------------------------------------------------------ edit frame

TFrameMovimentiEdit2::TFrameMovimentiEdit2(const TSchemaMovimenti& schema, QWidget* parent)
    : TFrameRegistroEdit2(parent), schema_(schema)
{
    // A length of 0 means no limit on the typing.
    auto editor = [this](int lunghezza, const QString& nome) {
        auto* e = new QLineEdit(AreaCampi);
        e->setObjectName(nome);
        if (lunghezza > 0) e->setMaxLength(lunghezza);
        return e;
    };
    EditCausale = editor(0, QStringLiteral("EditCausale"));
    EditCausale->setReadOnly(true);
    EditData = new TEditData(AreaCampi);
    EditData->setObjectName(QStringLiteral("EditData"));
    EditNomeOperazione = editor(schema.LunghezzaNomeOperazione, QStringLiteral("EditNomeOperazione"));
    EditCodicePersona = editor(10, QStringLiteral("EditCodicePersona"));
    EditNomePersona = editor(0, QStringLiteral("EditNomePersona"));
    EditNomePersona->setReadOnly(true);
    EditCodiceArticolo = editor(20, QStringLiteral("EditCodiceArticolo"));
    EditEstensione = editor(3, QStringLiteral("EditEstensione"));
    EditDescrizioneArticolo = editor(0, QStringLiteral("EditDescrizioneArticolo"));
    EditDescrizioneArticolo->setReadOnly(true);
    EditNomeAgente = editor(0, QStringLiteral("EditNomeAgente"));
    EditNomeAgente->setReadOnly(true);

    ButtonPersona = new QPushButton(QStringLiteral("Codice Persona"), AreaCampi);
    ButtonPersona->setFlat(true);
    ButtonPersona->setObjectName(QStringLiteral("ButtonPersona"));
    auto* bData = EtichettaPulsante(QStringLiteral("Data"), EditData, AreaCampi);
    // The caption fills in today's date only when the field is blank, so a date already typed is
    // never replaced.
    connect(bData, &QPushButton::clicked, this, [this] {
        if (EditData->text().trimmed().isEmpty()) EditData->setText(oggi());
    });
    auto* bArticolo = new QPushButton(QStringLiteral("Articolo"), AreaCampi);
    bArticolo->setFlat(true);
    ButtonEditaArticolo = new QPushButton(QStringLiteral("Edita Articolo &Y"), AreaCampi);
    ButtonEditaArticolo->setObjectName(QStringLiteral("ButtonEditaArticolo"));
    auto* g = LayoutCampi;
    // Two caption/field pairs a row, the captions beside their fields: the
    // header rows put together what belongs together (the person's code and
    // name, the article and its extension), then the movement's own fields.
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    int riga = 0;
    // A span of 3 lets a field cover columns 1 to 3, the whole width beside its caption; such a
    // field must be the only one of its row.
    auto coppia = [&](QWidget* etichetta, QWidget* campo, int colonna, int ampiezza = 1) {
        g->addWidget(etichetta, riga, colonna);
        g->addWidget(campo, riga, colonna + 1, 1, ampiezza);
    };
    coppia(new QLabel(QStringLiteral("Causale"), AreaCampi), EditCausale, 0);
    coppia(bData, EditData, 2);
    ++riga;
    coppia(EtichettaPulsante(QStringLiteral("Nome Operazione"), EditNomeOperazione, AreaCampi), EditNomeOperazione, 0, 3);
    ++riga;
    coppia(ButtonPersona, EditCodicePersona, 0);
    coppia(new QLabel(QStringLiteral("Nome"), AreaCampi), EditNomePersona, 2);
    ++riga;
    coppia(bArticolo, EditCodiceArticolo, 0);
    coppia(EtichettaPulsante(QStringLiteral("Est."), EditEstensione, AreaCampi), EditEstensione, 2);
    ++riga;
    coppia(ButtonEditaArticolo, EditDescrizioneArticolo, 0, 3);
    ++riga;
    // The order a clerk types a movement in; read-only fields take the
    // focus only from the mouse.
    QList<QWidget*> ordine = {EditData, EditNomeOperazione, EditCodicePersona, EditCodiceArticolo, EditEstensione};
    int i = 0;
    for (const TCampoMovimento& c : schema.Campi) {
        // Dates get the date editor whatever their length; the other kinds get a plain one with
        // the schema's limit. The object name is set again below because a date editor has none
        // yet.
        QLineEdit* e = c.Genere == TCampoMovimento::Data ? new TEditData(AreaCampi)
                                                         : editor(c.Lunghezza, QStringLiteral("Edit") + c.Colonna);
        e->setObjectName(QStringLiteral("Edit") + c.Colonna);
        if (c.Genere == TCampoMovimento::Data && c.Lunghezza > 0) e->setMaxLength(c.Lunghezza);
        Editori[c.Colonna] = e;
        // A field that is never loaded is read-only too: it would show empty, and Memorizza leaves
        // it out so that the stored value is not overwritten.
        const bool solaLettura = c.SolaLettura || !c.Caricato;
        if (solaLettura) e->setReadOnly(true);
        else ordine << e;
        if (c.Genere == TCampoMovimento::Decimale) virgolaDecimale(e);
        QWidget* etichetta = solaLettura ? static_cast<QWidget*>(new QLabel(c.Etichetta, AreaCampi))
                                         : EtichettaPulsante(c.Etichetta, e, AreaCampi);
        // The same two-to-a-row filling as on the list page, starting after the five header rows.
        // The stock schema takes 14 slots and one for the agent's name: 15 slots from row 5 end in
        // row 12, and the check boxes start in row 5 + 16 / 2 = 13.
        auto metti = [&](QWidget* l, QWidget* w) {
            g->addWidget(l, riga + i / 2, (i % 2) * 2);
            g->addWidget(w, riga + i / 2, (i % 2) * 2 + 1);
            ++i;
        };
        metti(etichetta, e);
        if (c.Colonna == QLatin1String("AGENTE")) metti(new QLabel(QStringLiteral("Nome Agente"), AreaCampi), EditNomeAgente);
    }
    // The schema's first field is the quantity, by position: QUANTITA for stock, QUANTITAORDINATA
    // for orders. at() throws when a name is missing, so a schema without PREZZO fails as the page
    // is built.
    EditQuantita = Editori.at(schema.Campi.front().Colonna);
    EditPrezzo = Editori.at(QStringLiteral("PREZZO"));
    riga += (i + 1) / 2;
    int k = 0;
    for (const auto& [col, testo] : schema.Spunte) {
        auto* c = new QCheckBox(testo, AreaCampi);
        c->setObjectName(QStringLiteral("Check") + col);
        Spunte[col] = c;
        g->addWidget(c, riga + k / 2, 1 + 2 * (k % 2));
        ++k;
        ordine << c;
    }
    ordine << ButtonEditaArticolo << ButtonMemorizza << ButtonAnnulla;
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (e->isReadOnly()) e->setFocusPolicy(Qt::ClickFocus);
    // The look-up captions open their search from the mouse, as the other
    // captions move the focus: Tab passes them by.
    ButtonPersona->setFocusPolicy(Qt::NoFocus);
    bArticolo->setFocusPolicy(Qt::NoFocus);
    // Qt sets the tab order in pairs, so each call must start from the widget where the previous
    // one ended, or the chain breaks.
    for (int n = 1; n < ordine.size(); ++n) QWidget::setTabOrder(ordine[n - 1], ordine[n]);

    TimerDecodifica.setSingleShot(true);
    TimerDecodifica.setInterval(400);
    connect(&TimerDecodifica, &QTimer::timeout, this, [this] { DecodificaOra(); });
    // textChanged fires for setText as well, so a code that comes from a search or from a loaded
    // row is decoded like a typed one. The old name is cleared at once and the new one follows
    // after the pause, so a name never stands beside a code it does not belong to. The article and
    // its extension share one description.
    for (QLineEdit* e : {EditCodicePersona, EditCodiceArticolo, EditEstensione, Editore(QStringLiteral("AGENTE"))})
        connect(e, &QLineEdit::textChanged, this, [this, e] {
            (e == EditCodicePersona ? EditNomePersona : e == Editore(QStringLiteral("AGENTE")) ? EditNomeAgente
                                                                                               : EditDescrizioneArticolo)
                ->clear();
            TimerDecodifica.start();
        });
    // The causal's kind picks the search. A supplier goes through CercaFornitore because an
    // external program may do that search; with no kind the click only moves the focus. A
    // cancelled search leaves the code as typed.
    connect(ButtonPersona, &QPushButton::clicked, this, [this] {
        if (TipoPersona == QLatin1String("C")) {
            TRichiestaApertura r;
            if (f_->Cerca(Finestre::RicercaCliente, r, this)) EditCodicePersona->setText(r.Valori[QStringLiteral("CODICE")].toString());
        } else if (TipoPersona == QLatin1String("F")) {
            QString codice = EditCodicePersona->text();
            if (f_->CercaFornitore(codice, this)) EditCodicePersona->setText(codice);
        }
        EditCodicePersona->setFocus();
    });
    connect(bArticolo, &QPushButton::clicked, this, [this] {
        TRichiestaApertura r;
        // Code and extension are replaced together, since together they name the article; an
        // extension left over from the previous one would point to another article.
        if (f_->Cerca(Finestre::RicercaArticolo, r, this)) {
            EditCodiceArticolo->setText(r.Valori[QStringLiteral("CODICE")].toString());
            EditEstensione->setText(r.Valori[QStringLiteral("ESTENSIONE")].toString());
        }
        EditCodiceArticolo->setFocus();
    });
    connect(ButtonEditaArticolo, &QPushButton::clicked, this, [this] { EditaArticoloClick(); });
}

QLineEdit* TFrameMovimentiEdit2::Editore(const QString& colonna) const
{
    // Returns null for a column that the schema does not list. The constructor and DecodificaOra
    // use the agent's editor without a test, so each schema must have AGENTE.
    const auto it = Editori.find(colonna);
    return it == Editori.end() ? nullptr : it->second;
}

void TFrameMovimentiEdit2::Inizializza(TFinestraMovimenti* finestra) { f_ = finestra; }

void TFrameMovimentiEdit2::EditaArticoloClick()
{
    if (EditCodiceArticolo->text().isEmpty()) {
        avviso(QStringLiteral("Nessun articolo specificato"));
        return;
    }
    TRichiestaApertura r;
    // The article window is opened on the typed code for editing, not for a choice, so nothing
    // comes back into the editors. The description is decoded again afterwards because it may have
    // been changed there, and this is done even if the window could not be opened.
    r.SlotContesto = f_->DataModule()->SlotContesto;
    r.SlotModulo = f_->SlotDataModule;
    r.Padre = this;
    r.Modo = QStringLiteral("SettaPerEditazione");
    r.Codice = EditCodiceArticolo->text();
    r.Estensione = EditEstensione->text().trimmed();
    try {
        ApriFinestra(Finestre::RicercaArticolo, r);
    } catch (const std::exception&) {
    }
    DecodificaOra();
}

void TFrameMovimentiEdit2::personaDaCausale()
{
    // Must run once Causale is set and before the person's code is loaded or stored, because
    // TipoPersona decides the column for both.
    TipoPersona = f_->PersonaCausale(Causale);
    const bool ordini = schema_.Tabella == QLatin1String("MOVORD");
    EditCausale->setText(ordini ? Causale : Causale + QStringLiteral(" - ") + f_->DescrizioneCausale(Causale));
    ButtonPersona->setText(etichettaPersona(TipoPersona, true));
}

namespace {
// A stored text longer than its editor's limit (a document writes longer
// operation names than the window lets one type) is loaded whole: the limit
// bounds what is typed, and a store of the untouched field keeps the value.
void caricaIntero(QLineEdit* e, int limite, const QString& testo)
{
    // The limit is set before the text, because setText cuts what exceeds it. With a limit of 30,
    // a stored name of 42 characters raises it to 42, and the next row with a short name brings it
    // back to 30. A limit of 0 leaves the editor's own setting alone.
    if (limite > 0) e->setMaxLength(std::max(limite, int(testo.size())));
    e->setText(testo);
}
} // namespace

void TFrameMovimentiEdit2::caricaDaRiga(plat::Dataset& ds)
{
    // The causal comes first: through personaDaCausale it gives the kind that selects the person
    // column read below.
    Causale = ds.fieldByName(QStringLiteral("CAUSALE")).asString();
    personaDaCausale();
    EditData->setText(TestoCampoMovimento(ds, QStringLiteral("DATA")));
    caricaIntero(EditNomeOperazione, schema_.LunghezzaNomeOperazione, TestoCampoMovimento(ds, QStringLiteral("NOMEOPERAZIONE")));
    caricaIntero(EditCodicePersona, 10, TestoCampoMovimento(ds, colonnaPersona(TipoPersona)));
    caricaIntero(EditCodiceArticolo, 20, TestoCampoMovimento(ds, QStringLiteral("CODICEARTICOLO")));
    caricaIntero(EditEstensione, 3, TestoCampoMovimento(ds, QStringLiteral("ESTENSIONECODICEART")));
    for (const TCampoMovimento& c : schema_.Campi)
        if (c.Caricato)
            caricaIntero(Editori[c.Colonna], c.Genere == TCampoMovimento::Data ? 0 : c.Lunghezza,
                         TestoCampoMovimento(ds, c.Colonna));
    for (auto& [col, c] : Spunte) c->setChecked(ds.fieldByName(col).asString() == QLatin1String("1"));
    // The article as stored, kept so that Memorizza can tell whether the movement has moved to
    // another one. The extension is trimmed here and there alike, so padding alone does not count
    // as a change.
    ArticoloIniziale = EditCodiceArticolo->text();
    EstensioneIniziale = EditEstensione->text().trimmed();
}

namespace {
// Reads the movement by ID on the main transaction into the auxiliary query.
bool leggiMovimento(TFinestraMovimenti* f, const QString& id)
{
    // On success the query is left open on the row for the caller to read and then close. An error
    // and a missing row both give false. The table name comes from the schema, as a name cannot be
    // a parameter; the key is one.
    try {
        f->QueryAux1.close();
        ImpostaIstruzione(f->QueryAux1, QStringLiteral("SELECT * FROM ") + f->Schema.Tabella + QStringLiteral(" WHERE ID = :ID"),
                          {{QStringLiteral("ID"), f->ValoreChiave(id)}});
        f->QueryAux1.open();
        return !f->QueryAux1.isEmpty();
    } catch (const std::exception&) {
        return false;
    }
}
} // namespace

void TFrameMovimentiEdit2::SettaPerInserimento(const QString& id)
{
    // The row already exists, inserted with its header by ChiediNuovoCodice, so it is loaded like
    // any other. Clearing first means that a failed read shows an empty page and not the previous
    // movement.
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->clear();
    for (auto& [col, c] : Spunte) c->setChecked(false);
    if (leggiMovimento(f_, id)) caricaDaRiga(f_->QueryAux1);
    f_->QueryAux1.close();
    // The new row has not yet entered any article's figures, so there is no earlier article to
    // recalculate at the store.
    ArticoloIniziale.clear();
    EstensioneIniziale.clear();
    EditCodiceArticolo->setFocus();
}

void TFrameMovimentiEdit2::SettaPerEditazione()
{
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->clear();
    if (leggiMovimento(f_, f_->Codice)) caricaDaRiga(f_->QueryAux1);
    f_->QueryAux1.close();
    EditData->setFocus();
}

// Unlike the list page, an article that is not found clears its description, so the clerk sees
// that the code is unknown. The timer is stopped because a direct call, as after editing the
// article, makes the pending one needless.
void TFrameMovimentiEdit2::DecodificaOra()
{
    TimerDecodifica.stop();
    if (!f_) return;
    EditNomePersona->setText(f_->NomePersona(TipoPersona, EditCodicePersona->text()));
    EditNomeAgente->setText(f_->NomeAgente(Editore(QStringLiteral("AGENTE"))->text()));
    QString descrizione;
    std::map<QString, QString> figure;
    leggiArticolo(f_->Contesto(), f_->DM()->MagazzinoCorrente, f_->DM()->IDAperturaCorrente, EditCodiceArticolo->text(),
                  EditEstensione->text().trimmed(), descrizione, figure);
    EditDescrizioneArticolo->setText(descrizione);
}

// Works in a fixed order: mandatory fields, conversion of every editor, the hold on the warehouse,
// the UPDATE, the recalculations. Until the UPDATE nothing is written, so each refusal can simply
// return false with the page as typed. The checks stop at the first field that fails, in the order
// of the header and then of the schema.
bool TFrameMovimentiEdit2::Memorizza(const QString& id, int modo)
{
    const auto vuoto = [](QLineEdit* e) { return e->text().trimmed().isEmpty(); };
    // A causal without kind still wants a person code, and stores it nowhere.
    const std::vector<std::pair<QLineEdit*, QString>> obbligatori = {
        {EditData, QStringLiteral("Data")},
        {EditNomeOperazione, QStringLiteral("Nome Operazione")},
        {EditCodicePersona, etichettaPersona(TipoPersona, false)},
    };
    for (const auto& [e, nome] : obbligatori)
        if (vuoto(e)) {
            avviso(QStringLiteral("Specificare un valore per \"%1\"").arg(nome));
            return false;
        }
    QDate data;
    if (!plat::strToDate(EditData->text().trimmed(), data)) {
        avviso(QStringLiteral("Specificare una data valida per \"Data\""));
        return false;
    }
    // Each name serves both as the column and as the parameter, since the SET list is built from
    // these pairs.
    std::vector<std::pair<QString, QVariant>> valori = {
        {QStringLiteral("DATA"), data},
        {QStringLiteral("NOMEOPERAZIONE"), TestoONull(EditNomeOperazione->text())},
    };
    // With a kind, only its own person column is written. Without one, neither is, and both keep
    // their stored values.
    if (TipoPersona == QLatin1String("C") || TipoPersona == QLatin1String("F"))
        valori.emplace_back(colonnaPersona(TipoPersona), codiceONull(EditCodicePersona->text()));
    valori.emplace_back(QStringLiteral("CODICEARTICOLO"), codiceONull(EditCodiceArticolo->text()));
    valori.emplace_back(QStringLiteral("ESTENSIONECODICEART"), codiceONull(EditEstensione->text().trimmed()));
    for (const TCampoMovimento& c : schema_.Campi) {
        if (c.SolaLettura || !c.Caricato) continue;
        // The trimmed text serves the test for blank and the conversions; a blank field is stored
        // as NULL whatever its kind. Texts and codes hand the untrimmed text to their helper.
        const QString t = Editori[c.Colonna]->text().trimmed();
        if (t.isEmpty()) {
            valori.emplace_back(c.Colonna, QVariant());
            continue;
        }
        bool ok = true;
        QVariant v;
        switch (c.Genere) {
        case TCampoMovimento::Testo: v = TestoONull(Editori[c.Colonna]->text()); break;
        case TCampoMovimento::Codice: v = codiceONull(Editori[c.Colonna]->text()); break;
        case TCampoMovimento::Intero: {
            // Parsed as 64 bits and then held to the 32-bit range, so 3000000000 is refused with
            // the numeric message although it parses.
            const qint64 n = t.toLongLong(&ok);
            ok = ok && n >= INT32_MIN && n <= INT32_MAX;
            v = n;
            break;
        }
        case TCampoMovimento::Decimale: {
            // The bound leaves out its end: 99999999999 is accepted and 100000000000 is refused,
            // with either sign.
            double d = 0;
            // Beyond the 15 digits of the stored columns a value is refused
            // here, not by the engine.
            ok = plat::strToFloat(t, d) && std::abs(d) < 1e11;
            v = d;
            break;
        }
        case TCampoMovimento::Data: {
            QDate d;
            ok = plat::strToDate(t, d);
            v = d;
            // Dates leave with a message of their own; the other kinds fall through to the numeric
            // one after the switch.
            if (!ok) {
                avviso(QStringLiteral("Specificare una data valida per \"%1\"").arg(c.Etichetta));
                return false;
            }
            break;
        }
        }
        if (!ok) {
            avviso(QStringLiteral("Specificare un valore numerico valido per \"%1\"").arg(c.Etichetta));
            return false;
        }
        valori.emplace_back(c.Colonna, v);
    }
    // Stored as the texts "1" and "0", and only "1" is read back as checked.
    for (auto& [col, c] : Spunte) valori.emplace_back(col, c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // Gives "DATA = :DATA, NOMEOPERAZIONE = :NOMEOPERAZIONE" and so on. The key's parameter is
    // called CODICE, a name that no assigned column has, so the two cannot clash.
    QStringList assegnazioni;
    for (const auto& v : valori) assegnazioni << v.first + QStringLiteral(" = :") + v.first;
    const QString sql = QStringLiteral("UPDATE ") + schema_.Tabella + QStringLiteral(" SET ") +
                        assegnazioni.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ID = :CODICE");
    TTabXForm* ctx = f_->Contesto();
    // Held through the store and the recalculations; refused, the page
    // keeps what was typed.
    const std::unique_ptr<TPresaMagazzino> presa = f_->PresaMagazzino();
    // PresaMagazzino has already told the user why.
    if (!presa) return false;
    if (!MemorizzaRiga(ctx->IBDatabase1, ctx->IBTransaction1, schema_.Tabella, sql, valori, f_->ValoreChiave(id), modo,
                       Colonne, TransazioneBlocco, QStringLiteral("ID")))
        return false;
    // The article in the form in which it was stored: the code as typed, the extension trimmed.
    const QString articolo = EditCodiceArticolo->text(), estensione = EditEstensione->text().trimmed();
    // The row is stored by now, so a failed recalculation does not turn the result to false;
    // Ricalcola shows the error itself. A movement changed from article A to article B
    // recalculates B here and A below, while an unchanged article is recalculated once.
    f_->Ricalcola(articolo, estensione);
    // The article the movement had before: its figures no longer hold this
    // movement.
    if (!ArticoloIniziale.isEmpty() && (ArticoloIniziale != articolo || EstensioneIniziale != estensione))
        f_->Ricalcola(ArticoloIniziale, EstensioneIniziale);
    return true;
}

// ------------------------------------------------------------------ window

std::vector<TCriterioRicerca> CriteriRicercaMovimenti()
{
    using C = TCriterioRicerca;
    // One list for both windows, so each column must exist in MOVMAG and in MOVORD. The dates are
    // matched by equality.
    return {
        {QStringLiteral("Data"), QStringLiteral("DATA"), C::DataUguale},
        {QStringLiteral("Nome Operaz."), QStringLiteral("NOMEOPERAZIONE")},
        {QStringLiteral("Articolo"), QStringLiteral("CODICEARTICOLO")},
        {QStringLiteral("Est."), QStringLiteral("ESTENSIONECODICEART")},
        {QStringLiteral("Cliente"), QStringLiteral("CODICECLIENTE")},
        {QStringLiteral("Fornitore"), QStringLiteral("CODICEFORNITORE")},
        {QStringLiteral("Rif. Data Doc."), QStringLiteral("RIFDATADOC"), C::DataUguale},
        {QStringLiteral("Rif. Num. Doc."), QStringLiteral("RIFNUMDOC")},
        {QStringLiteral("Rif. Linea Doc."), QStringLiteral("RIFLINEADOC")},
    };
}

TFinestraMovimenti::TFinestraMovimenti(TDataModuleBase** slotDataModule, TSchemaMovimenti schema, QWidget* parent)
    : TFinestraRegistro(slotDataModule, parent), Schema(std::move(schema))
{
    // The base window works on the table and key named here: both tables have a numeric ID.
    Tabella = Schema.Tabella;
    CampoChiave = QStringLiteral("ID");
    ChiaveNumerica = true;
    RitornaDopoPrimoFallito = true;
    TestoInUso = QStringLiteral("Attenzione: il record corrente è in uso da un'altro utente");
    CodiceProgetto = DM()->CodiceProgetto;
    TTabXForm* ctx = Contesto();

    QString messaggio;
    // A failed check only warns and the window still opens; a failure without text passes
    // silently.
    if (!DM()->VerificaMagazzinoCorrente(messaggio) && !messaggio.isEmpty()) avviso(messaggio);
    setIconFile(ctx->CartellaProgramma + QStringLiteral("Grafica/VELMOMAG.ICO"));
    QString descrizione;
    try {
        DM()->DescrizioneMagazzinoCorrente(descrizione);
    } catch (const std::exception&) {
    }
    ImpostaTitolo(Schema.Titolo);
    setCaption(caption() + QStringLiteral(" - Magazzino: %1 (%2)").arg(DM()->MagazzinoCorrente, descrizione));
    try {
        // The module is lent to the data module, which the windows share, while this window keeps
        // the ownership. If it cannot be created the pointer stays null, and suppliers are then
        // searched and decoded in the program's own tables.
        ModuloAzinel = new TDataModuleAzinel(DataModule()->SlotContesto);
        DM()->ModuloAzinel = ModuloAzinel;
    } catch (const std::exception&) {
        ModuloAzinel = nullptr;
    }
    // Read in the constructor, because the derived constructor and the frames' Inizializza already
    // use the causals.
    caricaCausali();
}

TFinestraMovimenti::~TFinestraMovimenti()
{
    // The shared pointer is cleared only if it is still this window's module, since another window
    // may have put its own there. This comes before the delete, so that the data module never
    // points to a destroyed object.
    if (DataModule() && DM()->ModuloAzinel == ModuloAzinel) DM()->ModuloAzinel = nullptr;
    delete ModuloAzinel;
}

// An unchecked cast: the slot given to the window must hold a TDataModuleWarf.
TDataModuleWarf* TFinestraMovimenti::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

void TFinestraMovimenti::InizializzaMovimenti(TFrameMovimentiEdit1* f1, TFrameMovimentiEdit2* f2)
{
    // Each frame is kept twice, with its movement type for the code here and in the base window's
    // own pointers. A derived window calls this from its constructor, once both frames exist.
    FrameEdit1 = f1;
    FrameEdit2 = f2;
    Frame1 = f1;
    Frame2 = f2;
    // The frames come before InizializzaRegistro: they need the window pointer to show a row, and
    // the list's statement asks the list frame for the causal to filter by.
    f1->Inizializza(this);
    f2->Inizializza(this);
    Colonne.SettaEtichetta(QStringLiteral("NOMEOPERAZIONE"), QStringLiteral("Nome Operazione"));
    Colonne.SettaEtichetta(QStringLiteral("CODICECLIENTE"), QStringLiteral("Codice Cliente"));
    Colonne.SettaEtichetta(QStringLiteral("CODICEFORNITORE"), QStringLiteral("Codice Fornitore"));
    Colonne.SettaEtichetta(QStringLiteral("CODICEARTICOLO"), QStringLiteral("Articolo"));
    Colonne.SettaEtichetta(QStringLiteral("ESTENSIONECODICEART"), QStringLiteral("Est."));
    Colonne.SettaEtichetta(QStringLiteral("RIFNUMDOC"), QStringLiteral("Rif. Num. Doc."));
    Colonne.SettaEtichetta(QStringLiteral("RIFLINEADOC"), QStringLiteral("Rif. Linea Doc."));
    for (const TCampoMovimento& c : Schema.Campi) Colonne.SettaEtichetta(c.Colonna, c.Etichetta);
    FrameMovRicerche = new TFrameRicercheRegistro(CriteriRicercaMovimenti(), this);
    // The supplier criterion gets the same search as the edit page, external program included. A
    // cancelled search leaves the typed criterion.
    FrameMovRicerche->SettaRicerca(QStringLiteral("CODICEFORNITORE"), [this](QLineEdit* e) {
        QString codice = e->text();
        if (CercaFornitore(codice, FrameMovRicerche)) e->setText(codice);
    });
    AggiungiPaginaRicerche(FrameMovRicerche);
    connect(f1->ButtonRicerche, &QPushButton::clicked, this, [this] { MostraPaginaRicerche(true); });
    connect(f1->ButtonNuovoMovim, &QPushButton::clicked, this, [this] { NuovoMovimentoClick(); });
    connect(f1->ButtonEditaArticolo, &QPushButton::clicked, this, [this] { EditaArticoloClick(); });
    // Must run before the lines below: it makes the connection they remove. The other way round, a
    // click on the button would start both insertions.
    InizializzaRegistro();
    // The pattern connects "&Nuovo" to its own insertion: here it starts a
    // new operation.
    disconnect(f1->ButtonNuovo, nullptr, this, nullptr);
    connect(f1->ButtonNuovo, &QPushButton::clicked, this, [this] { NuovaOperazioneClick(); });
    resize(1000, 720);
}

void TFinestraMovimenti::caricaCausali()
{
    TTabXForm* ctx = Contesto();
    // Only CAUMAG1 is asked for MOVIMENTAQPRESENTE; for orders the column is left out of the
    // SELECT and the value stays empty. Trimming lets the later comparisons with "C", "F", "1" and
    // "-1" hold for padded values too.
    const bool stock = Schema.TabellaCausali == QLatin1String("CAUMAG1");
    try {
        ctx->IBTransaction1.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        st.setSql(QStringLiteral("SELECT CODICE, DESCRIZIONE, PERSONA%1 FROM %2 ORDER BY CODICE")
                      .arg(stock ? QStringLiteral(", MOVIMENTAQPRESENTE") : QString(), Schema.TabellaCausali));
        for (st.execQuery(); !st.eof(); st.next()) {
            const QString codice = st.fieldByName(QStringLiteral("CODICE")).asString();
            Causali[codice] = {st.fieldByName(QStringLiteral("DESCRIZIONE")).asString(),
                               st.fieldByName(QStringLiteral("PERSONA")).asString().trimmed(),
                               stock ? st.fieldByName(QStringLiteral("MOVIMENTAQPRESENTE")).asString().trimmed() : QString()};
        }
    } catch (const std::exception& e) {
        // The window goes on with the causals read so far. A movement whose causal is not among
        // them is treated as having no person kind.
        errore(TestoErrore(QStringLiteral("Errore interno"), QString::fromUtf8(e.what())));
    }
}

QString TFinestraMovimenti::PersonaCausale(const QString& codice) const
{
    // An unknown code gives an empty kind, the same as a causal that has none.
    const auto it = Causali.find(codice);
    return it == Causali.end() ? QString() : it->second.Persona;
}

QString TFinestraMovimenti::DescrizioneCausale(const QString& codice) const
{
    const auto it = Causali.find(codice);
    return it == Causali.end() ? QString() : it->second.Descrizione;
}

void TFinestraMovimenti::PreparaIstruzioneLista()
{
    // Rows without a causal are kept out of the list. With a filter, say "VEN", the text gains AND
    // CAUSALE = :CAUSALE and the list of parameters the matching value: the two must grow
    // together.
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE CAUSALE IS NOT NULL AND MAGAZZINO = :MAGAZZINO").arg(Schema.Tabella);
    ParametriSql parametri{{QStringLiteral("MAGAZZINO"), DM()->MagazzinoCorrente.toLongLong()}};
    const QString causale = FrameEdit1->CausaleFiltro();
    if (!causale.isEmpty()) {
        sql += QStringLiteral(" AND CAUSALE = :CAUSALE");
        parametri.emplace_back(QStringLiteral("CAUSALE"), causale);
    }
    // Works on both the text and the parameters, so it comes before they are given to the query
    // and the grid.
    AggiungiSelezione(sql, parametri);
    ImpostaIstruzione(QueryLista, sql, parametri);
    Griglia->SQLIniziale = sql.split(QLatin1Char('\n'));
    Griglia->CaricaAspettoGriglia();
}

void TFinestraMovimenti::Nuovo(bool copiaIntestazione)
{
    // The flag carries the choice to ChiediNuovoCodice, which has no argument for it, and is put
    // back so that a later insertion starts without a copied header.
    copiaIntestazione_ = copiaIntestazione;
    NuovoClick();
    copiaIntestazione_ = false;
}

void TFinestraMovimenti::EditaArticoloClick()
{
    if (Modo != 0) return;
    if (ListaVuota()) {
        avviso(QStringLiteral("Nessun record presente"));
        return;
    }
    // The key is taken before the article window opens, so that the list can reopen on the same
    // movement. The reopening shows any change made to the article.
    const QVariant id = ChiaveCorrente();
    TRichiestaApertura r;
    try {
        r.Codice = QueryLista.fieldByName(QStringLiteral("CODICEARTICOLO")).asString();
        r.Estensione = QueryLista.fieldByName(QStringLiteral("ESTENSIONECODICEART")).asString().trimmed();
    } catch (const std::exception&) {
    }
    if (r.Codice.isEmpty()) {
        avviso(QStringLiteral("Nessun articolo specificato"));
        return;
    }
    r.SlotContesto = DataModule()->SlotContesto;
    r.SlotModulo = SlotDataModule;
    r.Padre = this;
    r.Modo = QStringLiteral("SettaPerEditazione");
    try {
        ApriFinestra(Finestre::RicercaArticolo, r);
    } catch (const std::exception&) {
    }
    RiapriLista(id);
}

void TFinestraMovimenti::DisabilitaEditazione()
{
    // The base window's part and the frame's flag go together: the flag keeps the buttons off when
    // the controls are enabled again.
    TFinestraRegistro::DisabilitaEditazione();
    FrameEdit1->DisabilitaEditazione();
}

bool TFinestraMovimenti::Cerca(const QString& finestra, TRichiestaApertura& r, QWidget* padre)
{
    // Fills in the request's common part, so callers pass it empty. True means that the window
    // opened and something was chosen; only then does a caller read the values. An exception
    // counts as no choice.
    r.SlotContesto = DataModule()->SlotContesto;
    r.SlotModulo = SlotDataModule;
    r.Padre = padre;
    r.Modo = QStringLiteral("SettaPerRicerca");
    try {
        return ApriFinestra(finestra, r) && r.Scelto;
    } catch (const std::exception&) {
        return false;
    }
}

namespace {
bool fornitoriEsterni(TFinestraMovimenti* f)
{
    // Suppliers come from the external program only when the module exists, "ModoContabScad" is
    // not "1" and the module says its search function is enabled. Any error in asking counts as
    // no.
    if (!f->ModuloAzinel) return false;
    try {
        return f->DM()->ValoreTabX(QStringLiteral("ModoContabScad"), false) != QLatin1String("1") &&
               f->ModuloAzinel->FunzioneEsternaAbilitata(f->ModuloAzinel->NumRicercaFornitori);
    } catch (const std::exception&) {
        return false;
    }
}
} // namespace

bool TFinestraMovimenti::CercaFornitore(QString& codice, QWidget* padre)
{
    // The code goes in as the starting value and comes back replaced only on true. An external
    // search that fails ends here: the program's own supplier window is not tried instead.
    if (fornitoriEsterni(this)) {
        try {
            codice = ModuloAzinel->RicercaFornitoEst(codice);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
    TRichiestaApertura r;
    if (!Cerca(Finestre::RicercaFornitore, r, padre)) return false;
    codice = r.Valori[QStringLiteral("CODICE")].toString();
    return true;
}

QString TFinestraMovimenti::NomePersona(const QString& tipo, const QString& codice)
{
    if (codice.isEmpty()) return QString();
    // The external program is asked for every kind but customers, under its own switch, which is
    // separate from the search's. If it fails the name stays empty, with no second try in FORNITO,
    // the table used when the external function is off.
    if (tipo != QLatin1String("C") && ModuloAzinel) {
        try {
            if (DM()->ValoreTabX(QStringLiteral("ModoContabScad"), false) != QLatin1String("1") &&
                ModuloAzinel->FunzioneEsternaAbilitata(ModuloAzinel->NumDecodificaFornitori))
                return ModuloAzinel->DecodificaRagSocFornitoEst(codice);
        } catch (const std::exception&) {
            return QString();
        }
    }
    return primoValore(Contesto(),
                       QStringLiteral("SELECT RAGSOC FROM %1 WHERE CODICE = :CODICE")
                           .arg(tipo == QLatin1String("C") ? QStringLiteral("CLIENTI") : QStringLiteral("FORNITO")),
                       {{QStringLiteral("CODICE"), codice}});
}

QString TFinestraMovimenti::NomeAgente(const QString& codice)
{
    if (codice.isEmpty()) return QString();
    return primoValore(Contesto(), QStringLiteral("SELECT RAGSOC FROM AGENTI WHERE CODICE = :CODICE"),
                       {{QStringLiteral("CODICE"), codice}});
}

bool TFinestraMovimenti::ChiediNuovoCodice(QString& codice)
{
    std::unique_ptr<TInsMovimentoForm> dlg = CreaDialogo();
    // The causal of the filter, by its code.
    dlg->SelezionaCausale(FrameEdit1->CausaleFiltro());
    // A further movement of the same operation starts from the current row's header. The causal is
    // not copied: it comes from the filter, chosen above. A read that fails midway leaves the
    // dialog with the fields copied so far.
    if (copiaIntestazione_ && !ListaVuota()) {
        try {
            dlg->EditData->setText(TestoCampoMovimento(QueryLista, QStringLiteral("DATA")));
            dlg->EditNomeOperazione->setText(TestoCampoMovimento(QueryLista, QStringLiteral("NOMEOPERAZIONE")));
            const QString p = PersonaCausale(QueryLista.fieldByName(QStringLiteral("CAUSALE")).asString());
            dlg->EditCodicePersona->setText(TestoCampoMovimento(QueryLista, colonnaPersona(p)));
            dlg->EditRifLineaDoc->setText(TestoCampoMovimento(QueryLista, QStringLiteral("RIFLINEADOC")));
            dlg->EditRifDataDoc->setText(TestoCampoMovimento(QueryLista, QStringLiteral("RIFDATADOC")));
            dlg->EditRifNumDoc->setText(TestoCampoMovimento(QueryLista, QStringLiteral("RIFNUMDOC")));
        } catch (const std::exception&) {
        }
    }
    // While a closing holds the warehouse the dialog comes back with what
    // was typed.
    std::unique_ptr<TPresaMagazzino> presa;
    // Each OK tries for the hold. When it is refused, PresaMagazzino shows the reason and the same
    // dialog returns; only a result other than OK leaves without a movement. Once obtained, the
    // hold lasts until this method returns, past the commit.
    while (!presa) {
        if (dlg->showModal() != plat::mrOk) return false;
        presa = PresaMagazzino();
    }

    // The causal as the dialog's own list holds it.
    const QString causale = dlg->CodiceCausale();
    const QString tipo = dlg->TipoPersona;
    QDate data, dataDoc;
    if (!plat::strToDate(dlg->EditData->text().trimmed(), data)) {
        avviso(QStringLiteral("Specificare una data valida per \"Data\""));
        return false;
    }
    // The document date is optional: left blank, dataDoc stays invalid and NULL is stored. Only a
    // text that is not a date is refused.
    const QString testoDataDoc = dlg->EditRifDataDoc->text().trimmed();
    if (!testoDataDoc.isEmpty() && !plat::strToDate(testoDataDoc, dataDoc)) {
        avviso(QStringLiteral("Specificare una data valida per \"Rif. Data Doc.\""));
        return false;
    }
    TTabXForm* ctx = Contesto();
    plat::Transaction& tr = ctx->IBTransaction1;
    const QString persona = dlg->EditCodicePersona->text();
    // At most one person column receives the code, by the kind of the chosen causal: with "F" the
    // supplier column has it and the customer column is NULL. Without a kind both are NULL and the
    // code is not stored.
    const ParametriSql valori = {
        {QStringLiteral("MAGAZZINO"), DM()->MagazzinoCorrente.toLongLong()},
        {QStringLiteral("CAUSALE"), causale},
        {QStringLiteral("DATA"), data},
        {QStringLiteral("NOMEOPERAZIONE"), TestoONull(dlg->EditNomeOperazione->text())},
        {QStringLiteral("CODICECLIENTE"), tipo == QLatin1String("C") ? codiceONull(persona) : QVariant()},
        {QStringLiteral("CODICEFORNITORE"), tipo == QLatin1String("F") ? codiceONull(persona) : QVariant()},
        {QStringLiteral("RIFDATADOC"), dataDoc.isValid() ? QVariant(dataDoc) : QVariant()},
        {QStringLiteral("RIFNUMDOC"), TestoONull(dlg->EditRifNumDoc->text())},
        {QStringLiteral("RIFLINEADOC"), codiceONull(dlg->EditRifLineaDoc->text())},
    };
    // Checked before the generator is asked, so that refused values do not use up an ID.
    const QString fuori = Colonne.Controlla(valori);
    if (!fuori.isEmpty()) {
        avviso(fuori);
        return false;
    }
    QString id;
    try {
        id = ctx->ValoreGeneratore(Schema.Generatore);
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno: impossibile inserire un nuovo record"), QString::fromUtf8(e.what())));
        return false;
    }
    // The ID is added after the check, in front of the same values, so what is inserted is exactly
    // what was checked.
    ParametriSql parametri{{QStringLiteral("ID"), id.toLongLong()}};
    parametri.insert(parametri.end(), valori.begin(), valori.end());
    const QString sql = TestoInserimentoMovimento(Schema.Tabella, parametri);
    try {
        tr.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &tr);
        ImpostaIstruzione(st, sql, parametri);
        st.execute();
        // The row is committed at once, before the edit page completes it. The retaining forms
        // keep the transaction's context open, so the list read in it can go on.
        tr.commitRetaining();
    } catch (const std::exception& e) {
        // A failing rollback is swallowed so that the message below still reports the insertion's
        // own error.
        try { tr.rollbackRetaining(); } catch (const std::exception&) {}
        SalvaErroreSql(sql, parametri);
        errore(TestoErrore(QStringLiteral("Errore interno: impossibile inserire un nuovo record"), QString::fromUtf8(e.what())));
        return false;
    }
    // Tells the base window that a row already stands in the table for this code; set only after
    // the commit.
    SegnapostoInserito = true;
    codice = id;
    return true;
}

std::unique_ptr<TPresaMagazzino> TFinestraMovimenti::PresaMagazzino()
{
    QString messaggio;
    // Returns null after showing the reason, so callers only need to stop. The hold belongs to the
    // caller and lasts as long as the pointer.
    auto presa = DM()->ProvaPresaMovimenti(DM()->MagazzinoCorrente.toInt(), messaggio);
    if (!presa) avviso(messaggio);
    return presa;
}

bool TFinestraMovimenti::VerificaEliminazione(const QVariantList& chiave)
{
    // Only a test: the returned hold is a temporary, gone at the end of the condition. The delete
    // takes its own in EliminaCollegati.
    if (!PresaMagazzino()) return false;
    return TFinestraRegistro::VerificaEliminazione(chiave);
}

void TFinestraMovimenti::EliminaCollegati(plat::Database& db, plat::Transaction& tr, const QVariantList& chiave)
{
    // A closing started since the check: the delete fails with its text.
    presaEliminazione_ = DM()->PresaMovimenti(DM()->MagazzinoCorrente.toInt());
    // Queued, so the hold is not dropped here but when the event loop next runs, after the rest of
    // this call. With the window as its context, the release is discarded if the window is
    // destroyed first.
    QMetaObject::invokeMethod(this, [this] { presaEliminazione_.reset(); }, Qt::QueuedConnection);

    // The article of the row, read in the delete's own transaction: its
    // figures are recalculated once the row is gone.
    plat::Statement st(&db, &tr);
    st.setSql(QStringLiteral("SELECT CODICEARTICOLO, ESTENSIONECODICEART FROM %1 WHERE ID = :ID").arg(Schema.Tabella));
    st.setParam(QStringLiteral("ID"), chiave.value(0));
    st.execQuery();
    // If the row is no longer there, the empty article makes DopoEliminazione skip the
    // recalculation.
    articoloEliminato_ = st.eof() ? QString() : st.field(0).asString();
    estensioneEliminata_ = st.eof() ? QString() : st.field(1).asString().trimmed();
}

void TFinestraMovimenti::DopoEliminazione(const QVariantList&)
{
    // The article can no longer be read from the table, so the copy taken by EliminaCollegati is
    // used. The hook runs on failure as well and receives the outcome. Clearing the copy keeps it
    // from being used for another deletion.
    if (!articoloEliminato_.isEmpty()) {
        const bool ok = Ricalcola(articoloEliminato_, estensioneEliminata_);
        DopoRicalcoloEliminazione(articoloEliminato_, estensioneEliminata_, ok);
    }
    articoloEliminato_.clear();
}

bool TFinestraMovimenti::Ricalcola(const QString& articolo, const QString& estensione)
{
    // A movement without an article has no figures to update, and that counts as success.
    if (articolo.isEmpty()) return true;
    QString messaggio;
    bool ok = false;
    try {
        ok = DM()->RicalcoloProgMag(DM()->MagazzinoCorrente, DM()->IDAperturaCorrente, QString(), oggi(), articolo,
                                    estensione, messaggio);
    } catch (const std::exception& e) {
        messaggio = QString::fromUtf8(e.what());
    }
    // An exception and a plain failure end in the same message, and the caller gets false. The
    // list frame is refreshed in both cases.
    if (!ok) errore(messaggio);
    // The list frame shows the article's figures as now stored.
    FrameEdit1->Mostra();
    return ok;
}

void TFinestraMovimenti::onClose(plat::CloseAction& action)
{
    // The filter is saved for the current company under the schema's key, where Inizializza reads
    // it at the next opening. A failed save is ignored, so that it cannot keep the window from
    // closing.
    try {
        Contesto()->ScriviParametroQorvine(Contesto()->Ditta, Schema.ParametroCausale, FrameEdit1->CausaleFiltro());
    } catch (const std::exception&) {
    }
    TFinestraRegistro::onClose(action);
}

} // namespace warf
