/*
 * Builds the article edit page, fills it from a record, keeps its prices consistent and stores it.
 * Inizializza has to run before a record is shown; SettaPerInserimento or SettaPerEditazione then
 * fills the fields, and setting EditID after the codes starts the delayed reading of stock and
 * purchase figures. Price texts are copied into Catena, an exit step runs, and the results are
 * copied back. Memorizza checks the fields, then writes the article, its warehouse row, the second
 * record, the price histories and the bills in that order, and removes the rows of a failed
 * insertion.
 */
#include "articles/edit/FrameMagEdit2.h"

#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

#include "articles/data/Articolo.h"
#include "articles/data/ImmagineArticolo.h"
#include "articles/data/InformazioniAcquisto.h"
#include "articles/data/SchemaArticoli.h"
#include "articles/data/ScontiVendita.h"
#include "articles/dialogs/ArtImmagForm.h"
#include "articles/edit/ModTipoArtForm.h"
#include "articles/tools/RiepQMagForm.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/util/Orologio.h"
#include "framework/util/Testo.h"
#include "platform/db/IdleEnd.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }

// The background of a field through its palette (a style sheet per field
// would make the page slower to build and to show).
void sfondo(QWidget* w, const QColor& c)
{
    // The palette is copied, changed and set back because the widget hands out a constant one.
    // Base is the role a line edit paints its text area with, so captions and frames keep their
    // colours.
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}
void errore(const QString& t) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK); }
void informazione(const QString& t) { plat::messageDlg(t, plat::MsgType::Information, plat::mbOK); }

// Shared by the two number checks of Memorizza, so that both refusals read alike and name the
// field by its label.
QString testoNumerico(const QString& etichetta)
{
    return QStringLiteral("Specificare un valore numerico valido per \"") + etichetta + QLatin1Char('"');
}

// Turns the stored status into a position of RadioStatus. An empty or unknown text falls to
// position 0, the same fallback Memorizza applies to a position outside 1 to 3.
int VoceStatus(const QString& s)
{
    if (s == QLatin1String("1")) return 1;
    if (s == QLatin1String("2")) return 2;
    if (s == QLatin1String("3")) return 3;
    return 0;
}

// Tells whether a text converts and drops the value. The callers let an empty text pass before
// asking, because an empty field is stored as NULL and is not a typing error.
bool eNumero(const QString& t)
{
    double v = 0;
    return plat::strToFloat(t, v);
}

// A typed number as bound: NULL when empty.
QVariant numeroONull(const QString& t)
{
    // A text that does not convert gives NULL too, which would silently erase the stored number.
    // Memorizza therefore runs eNumero over the same fields before it builds its list of values.
    double v = 0;
    if (t.trimmed().isEmpty() || !plat::strToFloat(t, v)) return QVariant();
    return v;
}

QString formatoDueDecimali(double v) { return FormattaNumeroFormato(QStringLiteral("###,###,##0.00"), v); }
// Half a hundredth is the limit below which two decimals would show only zeros: 0.004 gives an
// empty text, 0.02 gives 0,02.
QString formatoImportoVuoto(double v)
{
    // "###,##0.00;;#": a zero shows empty.
    return std::abs(v) < 0.005 ? QString() : FormattaNumeroFormato(QStringLiteral("###,##0.00"), v);
}

// This array and the two after it run parallel to TCatenaPrezzi::Campo and are read with the same
// index. A price added to or moved in the enumeration has to be added or moved in the three of
// them, or a caption would sit over another price's value.
const char* kCaptionPrezzi[] = {"Pr. List. Forn", "%Sc.1",   "%Sc.2",   "%Sc.3",      "Pr. Acq. Netto",
                                "%Oneri",         "Netto + Oneri", "%R.Ven.", "&Prezzo Ven."};
// The columns of ANAMAG in the order of the chain. SettaPerEditazione reads the prices through
// these names and Memorizza writes them back through the same ones, so a wrong position here would
// swap two stored prices.
const char* kColonnePrezzi[] = {"PREZZOLISTINOFORNITORE", "SCONTO1",   "SCONTO2",
                                "SCONTO3",                "PREZZOACQUISTONETTO", "PERCONERI",
                                "NETTOPIUONERI",          "PERCRICARICOVENDITA", "PREZZOVENDITA"};
// The labels of the save's number check.
const char* kEtichettePrezzi[] = {"Pr. List. Forn", "%Sc. 1",        "%Sc. 2",  "%Sc. 3",     "Pr. Acq. Netto",
                                  "%Oneri",         "Netto + Oneri", "%R.Ven.", "Prezzo Ven."};

// Column and caption of the read-only figures, laid out four to a row from row 14. The first entry
// has to stay the present quantity, since the constructor gives that position the button and the
// all-warehouse total. Thirteen entries and the three cells after them fill rows 14 to 17 exactly;
// a fourteenth would push StaticNegativita into row 18, which PanelInfoAgg occupies.
const char* kProgressivi[][2] = {{"QUANTITAPRESENTE", "Presente"},  {"ORDINICLI", "Ordini Cli."},
                                 {"ORDINIFOR", "Ordini For."},      {"QACQUISTATA", "Acquistata"},
                                 {"QVENDUTA", "Venduta"},           {"QALTRICARICHI", "Altri Car."},
                                 {"QALTRISCARICHI", "Altri Scar."}, {"QUANTITADIFETT", "Difettosa"},
                                 {"QPRECARICATA", "PreCarichi"},    {"QPRESCARICATA", "PreScarichi"},
                                 {"PREZZOMEDIO", "Pr. Medio"},      {"PREZZOMEDIOPONDERATO", "P. Medio Pond."},
                                 {"GIACENZAINIZIALEDIF", "Giac. Iniz. dif."}};

} // namespace

// ---------------------------------------------------------------- construction

TFrameMagEdit2::TFrameMagEdit2(QWidget* parent) : TFrameRegistroEdit2(parent)
{
    // The page is built here without asking the data module for settings. Panels, buttons and
    // fields that depend on a setting are created hidden, and Inizializza shows them once the
    // settings have been read.
    setObjectName(QStringLiteral("FrameMagEdit2"));
    ButtonMemorizza->setObjectName(QStringLiteral("ButtonMemorizza"));
    ButtonAnnulla->setObjectName(QStringLiteral("ButtonAnnulla"));
    auto* g = LayoutCampi;
    // A length of 0 sets no limit and leaves Qt's own. The object name is set here so that the
    // field can be found by name, and some callers replace it with a numbered one.
    auto edit = [this](const char* nome, int max = 0) {
        auto* e = new QLineEdit(AreaCampi);
        e->setObjectName(QString::fromLatin1(nome));
        if (max > 0) e->setMaxLength(max);
        return e;
    };
    // Besides being read-only the field refuses the focus, so Tab passes over it, and it takes the
    // window colour so that it does not look editable. It returns the field, which allows wrapping
    // the call to edit.
    auto solaLettura = [](QLineEdit* e) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        sfondo(e, e->palette().color(QPalette::Window));
        return e;
    };
    // One caption button and its editor at row r, column pair c.
    auto metti = [&](int r, int c, const QString& caption, QWidget* w, int span = 1) {
        // A column pair is a caption column and an editor column, so pair 2 uses grid columns 4
        // and 5. An editor spanning several pairs also covers the caption columns between them:
        // span 4 from pair 0 takes columns 1 to 7. The button is returned for callers that
        // connect, rename or hide it.
        QPushButton* b = EtichettaPulsante(caption, w, AreaCampi);
        g->addWidget(b, r, c * 2);
        g->addWidget(w, r, c * 2 + 1, 1, span * 2 - 1);
        return b;
    };

    // These two hidden fields hold the record's ID and the article type code. They are line edits
    // so that writing a text raises textChanged, which is what refreshes the figures and the type
    // label further on.
    EditID = edit("EditID");
    EditID->hide();
    EditTipoArticolo = edit("EditTipoArticolo");
    EditTipoArticolo->hide();
    EditCodice1 = solaLettura(edit("EditCodice1"));
    EditEstensione1 = solaLettura(edit("EditEstensione1"));
    {
        auto* w = new QWidget(AreaCampi);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(EditCodice1, 3);
        h->addWidget(EditEstensione1, 1);
        metti(0, 0, QStringLiteral("Cod. Art. 1"), w);
    }
    EditCodice2 = edit("EditCodice2", 20);
    EditCodice3 = edit("EditCodice3", 20);
    // The codes show whole: each field as wide as its column holds, up to
    // the twenty characters a code of the page has room for.
    for (const auto& [e, colonna] : {std::pair{EditCodice1, "CODICE"}, std::pair{EditEstensione1, "ESTENSIONE"},
                                     std::pair{EditCodice2, "CODICE2"}, std::pair{EditCodice3, "CODICE3"}})
        LarghezzaPerCaratteri(e, LunghezzaDichiarata(DichiaraSchemaArticoli, QStringLiteral("ANAMAG"),
                                                     QString::fromLatin1(colonna)),
                              20);
    metti(0, 1, QStringLiteral("Cod. Art. 2"), EditCodice2);
    metti(0, 2, QStringLiteral("Cod. Art. 3"), EditCodice3);
    StaticTipoArticolo = new QLabel(AreaCampi);
    StaticTipoArticolo->setObjectName(QStringLiteral("StaticTipoArticolo"));
    StaticTipoArticolo->setAutoFillBackground(true);
    StaticTipoArticolo->setFrameShape(QFrame::Panel);
    ButtonTipoArticolo = metti(0, 3, QStringLiteral("Tipo Articolo"), StaticTipoArticolo);
    EtichettaDecodifica(StaticTipoArticolo);
    LabelDistinta = new QLabel(QStringLiteral("Distinta"), AreaCampi);
    LabelDistinta->hide();
    g->addWidget(LabelDistinta, 0, 8);
    EditDescrizione1 = edit("EditDescrizione1", 50);
    EditDescrizione2 = edit("EditDescrizione2", 50);
    metti(1, 0, QStringLiteral("Descrizione"), EditDescrizione1, 2);
    g->addWidget(EditDescrizione2, 1, 5, 1, 3);

    // Classifications 1-6 and, in their place for services, 7-12.
    PanelSetClass1 = new QWidget(AreaCampi);
    PanelSetClass2 = new QWidget(AreaCampi);
    PanelSetClass2->setObjectName(QStringLiteral("PanelSetClass2"));
    // Their lists are placed by Inizializza, which knows the links.
    for (QWidget* p : {PanelSetClass1, PanelSetClass2}) (new QGridLayout(p))->setContentsMargins(0, 0, 0, 0);
    g->addWidget(PanelSetClass1, 2, 0, 1, 8);
    g->addWidget(PanelSetClass2, 2, 0, 1, 8);
    PanelSetClass2->hide();

    // Position n stands for code n: VoceStatus turns the stored code into a position and Memorizza
    // stores the position itself. Reordering the entries would change the meaning of the values
    // already stored.
    RadioStatus = new TGruppoScelte(QStringLiteral("Status"), articolo::VociStatus(),
                                    {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
                                    AreaCampi);
    RadioStatus->setObjectName(QStringLiteral("RadioStatus"));
    g->addWidget(RadioStatus, 3, 0, 2, 2);
    // A code with its decoded text beside it.
    auto decodificato = [&](QLineEdit* e, std::initializer_list<QLabel**> etichette) {
        // The labels arrive as addresses of the member pointers because they are created here;
        // when the call returns the members point to them and can be named and sized. The code
        // keeps room for six wide letters, and code and labels share the remaining width equally.
        auto* w = new QWidget(AreaCampi);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("MMMMMM")));
        h->addWidget(e, 1);
        for (QLabel** l : etichette) {
            *l = new QLabel(w);
            h->addWidget(*l, 1);
        }
        return w;
    };
    EditCodIva = edit("EditCodIva");
    ButtonCodIva = metti(3, 1, QStringLiteral("Iva"), decodificato(EditCodIva, {&StaticAliquota, &StaticDescrizioneIva}));
    StaticAliquota->setObjectName(QStringLiteral("StaticAliquota"));
    StaticDescrizioneIva->setObjectName(QStringLiteral("StaticDescrizioneIva"));
    EditPersona = edit("EditPersona", 10);
    ButtonPersona = metti(3, 2, QStringLiteral("&Fornitore"), decodificato(EditPersona, {&StaticRagSoc}));
    StaticRagSoc->setObjectName(QStringLiteral("StaticRagSoc"));
    // The decoded texts take the room the layout gives them: a decode that
    // arrives never moves the page.
    EtichettaDecodifica(StaticAliquota, 5);
    EtichettaDecodifica(StaticDescrizioneIva);
    EtichettaDecodifica(StaticRagSoc);
    ButtonHelpStatus = new QPushButton(QStringLiteral("?"), AreaCampi);
    ButtonHelpStatus->setObjectName(QStringLiteral("ButtonHelpStatus"));
    ButtonHelpStatus->setFixedWidth(ButtonHelpStatus->fontMetrics().horizontalAdvance(QStringLiteral("??")) + 12);
    RadioStatus->layout()->addWidget(ButtonHelpStatus);

    // The price chain.
    for (int i = 0; i < TCatenaPrezzi::NumCampi; ++i) {
        // Four prices to a row from row 5: positions 0 to 3 fill row 5, 4 to 7 fill row 6, and
        // position 8, the sale price, opens row 7. The base sale discounts take the other three
        // places of that row.
        EditPrezzo[size_t(i)] = edit(kColonnePrezzi[i]);
        EditPrezzo[size_t(i)]->setObjectName(QStringLiteral("EditPrezzo%1").arg(i));
        QPushButton* b = metti(5 + i / 4, i % 4, QString::fromLatin1(kCaptionPrezzi[i]), EditPrezzo[size_t(i)]);
        if (i == 7) ButtonPercRicaricoVendita = b;
        if (i == 8) ButtonPrezzoVendita = b;
        // The filter turns a typed point into the decimal comma and runs the exit step of the
        // price when the focus leaves. Without it the chain would not follow what is typed.
        EditPrezzo[size_t(i)]->installEventFilter(this);
    }
    EditPrezzoListinoFornitore->setObjectName(QStringLiteral("EditPrezzoListinoFornitore"));
    EditPrezzoAcquistoNetto->setObjectName(QStringLiteral("EditPrezzoAcquistoNetto"));
    EditPercRicaricoVendita->setObjectName(QStringLiteral("EditPercRicaricoVendita"));
    EditPrezzoVendita->setObjectName(QStringLiteral("EditPrezzoVendita"));
    // The list price alone carries tag 1: a pending change of it is saved as typed.
    EditPrezzoListinoFornitore->setProperty("tag", 1);
    // The three discounts are read-only, filled by CaricaScontiVendita and copied into the chain
    // by catenaDaCampi. They stay hidden, captions included, unless Inizializza finds the base
    // sale discount setting on.
    for (int i = 0; i < 3; ++i) {
        EditScontoV[size_t(i)] = solaLettura(edit("EditScontoV"));
        EditScontoV[size_t(i)]->setObjectName(QStringLiteral("EditScontoV%1").arg(i + 1));
        ButtonScontoV[size_t(i)] = metti(7, 1 + i, QStringLiteral("ScV%1").arg(i + 1), EditScontoV[size_t(i)]);
        ButtonScontoV[size_t(i)]->hide();
        EditScontoV[size_t(i)]->hide();
    }

    EditPeso = edit("EditPeso");
    // The weight gets the filter for the decimal comma only: the exit step in eventFilter looks
    // for the sender among the price fields and does not find it there.
    EditPeso->installEventFilter(this);
    metti(8, 0, QStringLiteral("Peso"), EditPeso);
    EditUDM = edit("EditUDM", 2);
    metti(8, 1, QStringLiteral("UDM"), EditUDM);
    EditUDM2 = edit("EditUDM2", 3);
    metti(8, 2, QStringLiteral("UDM 2"), EditUDM2);
    EditCoeffUDM2 = edit("EditCoeffUDM2");
    EditCoeffUDM2->installEventFilter(this);
    metti(8, 3, QStringLiteral("Coeff.UDM2"), EditCoeffUDM2);
    EditUnitaDiVendita = edit("EditUnitaDiVendita");
    ButtonUnitaDiVendita = metti(9, 0, QStringLiteral("Unità vend."), EditUnitaDiVendita);

    // The two members are passed by reference to the pointers because the fields are created here.
    // A code takes 20 characters and its extension 3, in a width ratio of three to one, and the
    // pair counts as a single editor for metti.
    auto coppia = [&](QLineEdit*& codice, QLineEdit*& est, const char* nc, const char* ne) {
        codice = edit(nc, 20);
        est = edit(ne, 3);
        auto* w = new QWidget(AreaCampi);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(codice, 3);
        h->addWidget(est, 1);
        return w;
    };
    ButtonPrecedente = metti(9, 1, QStringLiteral("&Precedente"),
                             coppia(EditCodicePrecedente, EditEstensionePrecedente, "EditCodicePrecedente",
                                    "EditEstensionePrecedente"));
    ButtonSostituente = metti(9, 2, QStringLiteral("&Sostituente"),
                              coppia(EditCodiceSostituente, EditEstensioneSostituente, "EditCodiceSostituente",
                                     "EditEstensioneSostituente"));
    ButtonCodiceArtColl = metti(9, 3, QStringLiteral("Art. &Collegato"),
                                coppia(EditCodiceArtColl, EditEstCodiceArtColl, "EditCodiceArtColl", "EditEstCodiceArtColl"));

    // Indexed by the field's number, so entry 0 is only a placeholder. Info 1 to 3 are texts with
    // a length limit; Info 4 to 6 are numbers, which Memorizza checks by converting them, and have
    // no limit.
    const int limitiInfo[] = {0, 15, 20, 15, 0, 0, 0};
    for (int n = 1; n <= 6; ++n) {
        EditInfo[size_t(n)] = edit("EditInfo", limitiInfo[n]);
        EditInfo[size_t(n)]->setObjectName(QStringLiteral("EditInfo%1").arg(n));
        metti(10 + (n - 1) / 3, (n - 1) % 3, QStringLiteral("Info %1").arg(n), EditInfo[size_t(n)]);
    }
    EditDataCreazione = solaLettura(edit("EditDataCreazione"));
    EditDataUltimaModifica = solaLettura(edit("EditDataUltimaModifica"));
    metti(10, 3, QStringLiteral("Data creazione"), EditDataCreazione);
    metti(11, 3, QStringLiteral("Ultima modifica"), EditDataUltimaModifica);
    // A date is ten characters.
    for (QLineEdit* e : {EditDataCreazione, EditDataUltimaModifica}) LarghezzaPerCaratteri(e, 10);
    MemoNote = new QPlainTextEdit(AreaCampi);
    MemoNote->setObjectName(QStringLiteral("MemoNote"));
    MemoNote->setFixedHeight(48);
    ButtonNote = metti(12, 0, QStringLiteral("Note"), MemoNote, 4);
    {
        auto* tag = new QVBoxLayout;
        ButtonTag = new QPushButton(QStringLiteral("Tag"), AreaCampi);
        ButtonTag->setObjectName(QStringLiteral("ButtonTag"));
        ButtonTagDescrAggNote = new QPushButton(QStringLiteral("< >"), AreaCampi);
        ButtonTagDescrAggNote->setObjectName(QStringLiteral("ButtonTagDescrAggNote"));
        ButtonTagDescrAggNote->hide();
        tag->addWidget(ButtonTag);
        tag->addWidget(ButtonTagDescrAggNote);
        ButtonPagina2 = new QPushButton(QStringLiteral("Pagina 2"), AreaCampi);
        ButtonPagina2->setObjectName(QStringLiteral("ButtonPagina2"));
        ButtonPagina2->hide();
        tag->addWidget(ButtonPagina2);
        g->addLayout(tag, 12, 8);
        ImmagineArticolo = new QLabel(AreaCampi);
        ImmagineArticolo->setObjectName(QStringLiteral("ImmagineArticolo"));
        ImmagineArticolo->setFixedSize(110, 110);
        g->addWidget(ImmagineArticolo, 3, 8, 4, 1, Qt::AlignTop);
        // The two tag buttons act on the page itself and are connected here, beside their
        // creation. ButtonTagDescrAggNote stays hidden until Inizializza has read its setting.
        connect(ButtonTag, &QPushButton::clicked, this, [this] { ButtonTagClick(); });
        connect(ButtonTagDescrAggNote, &QPushButton::clicked, this, [this] { ButtonTagDescrAggNoteClick(); });
    }

    EditScortaMinima = edit("EditScortaMinima");
    EditQuantitaDiRipristino = edit("EditQuantitaDiRipristino");
    EditUbicazione = edit("EditUbicazione", 12);
    metti(13, 0, QStringLiteral("Scorta Min."), EditScortaMinima);
    metti(13, 1, QStringLiteral("Q.tà riprist."), EditQuantitaDiRipristino);
    ButtonUbicazione = metti(13, 2, QStringLiteral("Ubicazione"), EditUbicazione);
    // The all-warehouse totals (aqua) sit beside the present quantity and
    // below the usable one, shown only with "QPresenteTuttiMag".
    auto tuttiMag = [&](const char* nome) {
        QLineEdit* e = solaLettura(edit(nome));
        sfondo(e, QColor(0, 255, 255));
        e->hide();
        return e;
    };
    EditQtaPresenteTuttiMag = tuttiMag("EditQtaPresenteTuttiMag");
    EditQtaUtileTuttiMag = tuttiMag("EditQtaUtileTuttiMag");
    // A field and its all-warehouse total in one cell of the grid.
    auto conTotale = [&](QBoxLayout::Direction verso, QWidget* campo, QWidget* totale) {
        auto* w = new QWidget(AreaCampi);
        auto* l = new QBoxLayout(verso, w);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(1);
        l->addWidget(campo);
        l->addWidget(totale);
        return w;
    };
    EditQUtile = solaLettura(edit("EditQUtile"));
    metti(13, 3, QStringLiteral("Utile"), conTotale(QBoxLayout::TopToBottom, EditQUtile, EditQtaUtileTuttiMag));
    // Counts the cells used so far, so that the fields after the loop continue the same grid.
    // After thirteen entries k is 13, which puts the initial stock at row 17 in pair 1, the
    // initial average price in pair 2 and StaticNegativita in pair 3.
    int k = 0;
    for (const auto& p : kProgressivi) {
        QLineEdit* e = solaLettura(edit(p[0]));
        // The map goes from column name to field, which lets SettaPerEditazione fill the figures
        // in one loop without naming them.
        Progressivi[QString::fromLatin1(p[0])] = e;
        if (k == 0) {
            ButtonQuantitaPresente =
                metti(14, 0, QString::fromLatin1(p[1]), conTotale(QBoxLayout::LeftToRight, e, EditQtaPresenteTuttiMag));
            ButtonQuantitaPresente->setObjectName(QStringLiteral("ButtonQuantitaPresente"));
        } else {
            metti(14 + k / 4, k % 4, QString::fromLatin1(p[1]), e);
        }
        ++k;
    }
    EditGiacenzaIniziale = solaLettura(edit("EditGiacenzaIniziale"));
    EditPrezzoMedioIniziale = solaLettura(edit("EditPrezzoMedioIniziale"));
    metti(14 + k / 4, k % 4, QStringLiteral("Giac. Iniz."), EditGiacenzaIniziale);
    ++k;
    metti(14 + k / 4, k % 4, QStringLiteral("Pr. M. Iniz."), EditPrezzoMedioIniziale);
    ++k;
    StaticNegativita = new QLabel(AreaCampi);
    StaticNegativita->setObjectName(QStringLiteral("StaticNegativita"));
    // The label has no caption button, so it goes straight to the editor column of its pair: with
    // k at 15 that is row 17, column 7.
    g->addWidget(StaticNegativita, 14 + k / 4, (k % 4) * 2 + 1);

    // Last purchase panel and VAT-included price panel (shown by settings).
    PanelInfoAgg = new QWidget(AreaCampi);
    {
        auto* h = new QHBoxLayout(PanelInfoAgg);
        h->setContentsMargins(0, 0, 0, 0);
        LabelUltimiOneri = new QLabel(PanelInfoAgg);
        LabelUltimoPrAcqPiuOneri = new QLabel(PanelInfoAgg);
        LabelValuta = new QLabel(PanelInfoAgg);
        LabelPrezzoCalcolato = new QLabel(PanelInfoAgg);
        EditUltimaPerc = new QLineEdit(PanelInfoAgg);
        EditUltimaPerc->setObjectName(QStringLiteral("EditUltimaPerc"));
        h->addWidget(new QLabel(QStringLiteral("Ult. Oneri:"), PanelInfoAgg));
        h->addWidget(LabelUltimiOneri);
        h->addWidget(new QLabel(QStringLiteral("Ult. p. A.+On.:"), PanelInfoAgg));
        h->addWidget(LabelUltimoPrAcqPiuOneri);
        h->addWidget(LabelValuta);
        h->addWidget(EtichettaPulsante(QStringLiteral("Ult. Perc."), EditUltimaPerc, PanelInfoAgg));
        h->addWidget(EditUltimaPerc);
        h->addWidget(LabelPrezzoCalcolato);
    }
    g->addWidget(PanelInfoAgg, 18, 0, 1, 8);
    PanelInfoAgg->hide();
    PanelInfoAgg2 = new QWidget(AreaCampi);
    PanelInfoAgg2->setObjectName(QStringLiteral("PanelInfoAgg2"));
    {
        auto* h = new QHBoxLayout(PanelInfoAgg2);
        h->setContentsMargins(0, 0, 0, 0);
        EditPrVendIvato = solaLettura(new QLineEdit(PanelInfoAgg2));
        EditScontoVendita = solaLettura(new QLineEdit(PanelInfoAgg2));
        ButtonInsPrIvato = new QPushButton(QStringLiteral("Ins.Pr.Ivato"), PanelInfoAgg2);
        ButtonInsScVendita = new QPushButton(QStringLiteral("Ins.Sc.Vend."), PanelInfoAgg2);
        h->addWidget(new QLabel(QStringLiteral("Pr. Vend. Ivato"), PanelInfoAgg2));
        h->addWidget(EditPrVendIvato);
        h->addWidget(ButtonInsPrIvato);
        h->addWidget(new QLabel(QStringLiteral("Sconto Vendita"), PanelInfoAgg2));
        h->addWidget(EditScontoVendita);
        h->addWidget(ButtonInsScVendita);
    }
    g->addWidget(PanelInfoAgg2, 19, 0, 1, 8);
    PanelInfoAgg2->hide();

    CollegaRicerche();
    // Single shot, and restarted by EditIDChange at each change of the record. The purchase and
    // stock figures are thus read once, 400 milliseconds after the last change, and not for each
    // article the user passes quickly.
    TimerID.setSingleShot(true);
    TimerID.setInterval(400);
    connect(&TimerID, &QTimer::timeout, this, [this] { TimerIDTimer(); });
    // The totals over the warehouses wait longer than the other figures, a full second, so that
    // they are asked for only when the user stays on an article.
    TimerQtaTuttiMag.setSingleShot(true);
    TimerQtaTuttiMag.setInterval(1000);
    // An exception must not travel through Qt's event loop, so runGuarded stands around this slot.
    // TimerIDTimer is connected without it because it catches the standard exceptions of its own
    // reading.
    connect(&TimerQtaTuttiMag, &QTimer::timeout, this, [this] { plat::runGuarded([&] { TimerQtaTuttiMagTimer(); }); });
    connect(ButtonQuantitaPresente, &QPushButton::clicked, this,
            [this] { plat::runGuarded([&] { ButtonQuantitaPresenteClick(); }); });
    // Setting EditID is the signal that the page shows another article. Whatever the handler
    // needs, the codes above all, has to be in the fields before that.
    connect(EditID, &QLineEdit::textChanged, this, [this] { EditIDChange(); });
    connect(EditTipoArticolo, &QLineEdit::textChanged, this, [this] { EditTipoArticoloChange(); });
    connect(ButtonTipoArticolo, &QPushButton::clicked, this, [this] { ButtonTipoArticoloClick(); });
    connect(ButtonInsPrIvato, &QPushButton::clicked, this, [this] { ButtonInsPrIvatoClick(); });
    connect(ButtonInsScVendita, &QPushButton::clicked, this, [this] { ButtonInsScVenditaClick(); });
    // The signal is textEdited, which is raised by typing and not by setText: filling the field
    // from the setting therefore does not write the setting back. The call to EditIDChange
    // restarts the timer, so that the calculated price follows the new percentage.
    connect(EditUltimaPerc, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (TTabXForm* ctx = Contesto()) ctx->SettaValoreTabX(QStringLiteral("UltimaPerc"), t, false);
        EditIDChange();
    });
    // Called once by hand because no text has changed yet; it gives the type label its first text
    // and colour.
    EditTipoArticoloChange();
}

TDataModuleWarf* TFrameMagEdit2::DM() const
{
    // SlotModulo points to the place that holds the module, so it is followed afresh at each call
    // and a module put there or taken away later is noticed. The result is null without a slot or
    // with an empty one, and callers that may run early have to test it.
    return SlotModulo && *SlotModulo ? static_cast<TDataModuleWarf*>(*SlotModulo) : nullptr;
}

TTabXForm* TFrameMagEdit2::Contesto() const { return DM() ? DM()->Contesto() : nullptr; }

QString TFrameMagEdit2::tabx(const QString& nome) const
{
    // Without a context the setting reads as empty, which the callers take as not enabled.
    TTabXForm* ctx = Contesto();
    return ctx ? ctx->ValoreTabX(nome, false) : QString();
}

// Sees the events of the filtered fields before the fields do. A key is matched by the text it
// produces, so the point of the main keyboard and the one of the numeric pad are treated alike.
// Events not consumed go on to the base class.
bool TFrameMagEdit2::eventFilter(QObject* o, QEvent* e)
{
    if (o == ImmagineArticolo && e->type() == QEvent::MouseButtonDblClick) {
        plat::runGuarded([&] { ImmagineArticoloDblClick(); });
        return true;
    }
    auto* ed = qobject_cast<QLineEdit*>(o);
    if (ed && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->text() == QStringLiteral(".")) {
        // A point typed in a number field enters the decimal comma.
        ed->insert(QString(plat::formatSettings().decimalSeparator));
        // The key ends here; otherwise the field would also enter the point after the comma that
        // has just been inserted.
        return true;
    }
    // The exit step runs while the event is on its way and the event is then passed on, because
    // the line edit needs it to hide its cursor and finish its own work. Fields that are not
    // prices match nothing in the loop.
    if (ed && e->type() == QEvent::FocusOut) {
        for (int i = 0; i < TCatenaPrezzi::NumCampi; ++i)
            if (ed == EditPrezzo[size_t(i)]) UscitaPrezzo(TCatenaPrezzi::Campo(i));
    }
    return TFrameRegistroEdit2::eventFilter(o, e);
}

// ---------------------------------------------------------------- set-up

void TFrameMagEdit2::Inizializza()
{
    TTabXForm* ctx = Contesto();
    // Without a context nothing is set: Classificazioni stays as it was, which is why
    // valoreClassificazione tests it before use.
    if (!ctx) return;
    Transazione2.setDatabase(&ctx->IBDatabase1);
    // A snapshot transaction that does not wait: a row held by another user makes the statement
    // fail at once instead of freezing the window.
    Transazione2.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    plat::setEndWhenIdle(Transazione2);
    // QueryAux1 and QuerySconti share the context's main transaction and so see what the page has
    // written through it. QueryAux2 works on Transazione2 and is independent of that transaction's
    // commits and rollbacks.
    QueryAux1.setDatabase(&ctx->IBDatabase1);
    QueryAux1.setTransaction(&ctx->IBTransaction1);
    QuerySconti.setDatabase(&ctx->IBDatabase1);
    QuerySconti.setTransaction(&ctx->IBTransaction1);
    QueryAux2.setDatabase(&ctx->IBDatabase1);
    QueryAux2.setTransaction(&Transazione2);
    // Transazione2 starts at its first statement, not here: opening the
    // window does not pay for a transaction the page may never use.
    const std::map<QString, QString> t = ctx->ValoriTabX(
        {QStringLiteral("CollegaClass1"), QStringLiteral("CollegaClass2"), QStringLiteral("CollegaClass3"),
         QStringLiteral("CollegaClass4"), QStringLiteral("CollegaClass5"), QStringLiteral("CollegaClass7"),
         QStringLiteral("AbilitaScoBasePrVendita"), QStringLiteral("IDFasciaScoBase"),
         QStringLiteral("AbilitaInfoAggAnaMag"), QStringLiteral("AbilitaPag2AnaMag"), QStringLiteral("TipoLavorazioni"),
         QStringLiteral("TipoArtDistLav"), QStringLiteral("QPresenteTuttiMag"), QStringLiteral("AbilitaCliProdFinito"),
         QStringLiteral("Classificazione7"), QStringLiteral("Classificazione8"), QStringLiteral("Classificazione9"),
         QStringLiteral("Classificazione10"), QStringLiteral("Classificazione11"), QStringLiteral("Classificazione12"),
         QStringLiteral("AbilitaTagRiportoNoteArt")});
    ButtonTagDescrAggNote->setVisible(t.count(QStringLiteral("AbilitaTagRiportoNoteArt")) &&
                                      t.at(QStringLiteral("AbilitaTagRiportoNoteArt")) == QStringLiteral("1"));
    // A setting absent from the map reads as empty, so the comparisons below need no test of their
    // own. The names asked for above and the ones read through this function have to match: a
    // setting left out of the request would look disabled.
    auto v = [&t](const char* k) {
        auto it = t.find(QString::fromLatin1(k));
        return it == t.end() ? QString() : it->second;
    };
    // Set before the lists are built, because their captions and the number of lists to fill
    // depend on it. EditTipoArticoloChange uses it too, to decide whether the two panels are
    // swapped.
    Pag2AnaMag = v("AbilitaPag2AnaMag") == QStringLiteral("1");
    // The lists, read in one statement: 1 to 6 and, with the second page,
    // 7 to 12; a linked one fills when its parent is chosen.
    std::array<bool, 13> collegata{};
    // List n depends on list n-1 when CollegaClass with the number n-1 is "1": CollegaClass1 links
    // list 2 to list 1. List 7 starts the second page and has no parent; 1 and 9 to 12 are not
    // linked either. The array has 13 places so that the list number can serve as index.
    for (int n : {2, 3, 4, 5, 6, 8})
        collegata[size_t(n)] = v(QStringLiteral("CollegaClass%1").arg(n - 1).toLatin1().constData()) == QStringLiteral("1");
    // The twelve lists are created whether or not the second page is enabled, so that code walking
    // the numbers 1 to 12 finds a widget. How many are filled is decided further down.
    std::vector<int> numeri;
    for (int n = 1; n <= 12; ++n) numeri.push_back(n);
    TCatenaClassificazioni::Opzioni opzioni;
    opzioni.Didascalie = true;
    Classificazioni = new TCatenaClassificazioni(
        AreaCampi, DM(), numeri,
        [&v, this](int n) {
            const QString cap = n >= 7 && Pag2AnaMag ? v(QStringLiteral("Classificazione%1").arg(n).toLatin1().constData()) : QString();
            if (!cap.isEmpty()) return cap;
            return n <= 6 ? QStringLiteral("Classificazione %1").arg(n) : QStringLiteral("Classificaz. %1").arg(n);
        },
        [collegata](int n) { return n >= 1 && n <= 12 && collegata[size_t(n)]; }, opzioni);
    for (int n : numeri) {
        auto& l = Classificazioni->lista(n);
        auto* pg = static_cast<QGridLayout*>((n <= 6 ? PanelSetClass1 : PanelSetClass2)->layout());
        // Both panels use the same six places, three lists to a row: list 4 has i = 3 and goes to
        // row 1, pair 0; list 8 has i = 1 and goes to row 0, pair 1 of the second panel.
        const int i = (n - 1) % 6;
        pg->addWidget(l.Bottone, i / 3, (i % 3) * 2);
        pg->addWidget(l.Combo, i / 3, (i % 3) * 2 + 1);
        // The cut to a width fixed by its contents: the page lays out three lists a row.
        l.Combo->setMinimumContentsLength(0);
    }
    // Cuts the numbers to the first six when the second page is off, so that its lists are not
    // read from the database for nothing.
    numeri.resize(Pag2AnaMag ? 12 : 6);
    Classificazioni->Riempi(numeri);
    // The picture follows the classification it is named after.
    connect(Classificazioni, &TCatenaClassificazioni::Selezionata, this, [this](int n) {
        // The setting counts from 3 for the first classification to 8 for the sixth; choosing
        // another list leaves the picture alone. The module is asked at the moment of the choice,
        // so a value changed meanwhile is respected.
        if (n <= 6 && DM()->ImmaginiCollegateA == n + 2) CaricaImmagine();
    });
    // The two flags differ. ScontiBase needs the setting and a band and switches the chain to
    // prices made from the list price; RicaricoBloccabile needs the setting alone and decides
    // whether the discount fields show and the markup is locked.
    IDFasciaScoBase = v("IDFasciaScoBase").trimmed();
    ScontiBase = v("AbilitaScoBasePrVendita") == QStringLiteral("1") && !IDFasciaScoBase.isEmpty();
    Catena.ModoScontiBase = ScontiBase;
    // The rounding of computed prices follows the module. It has to be set before the first
    // recalculation, or the chain would round to its default of two decimals.
    Catena.Decimali = DM()->Decimali;
    RicaricoBloccabile = v("AbilitaScoBasePrVendita") == QStringLiteral("1");
    if (RicaricoBloccabile) {
        for (int i = 0; i < 3; ++i) {
            ButtonScontoV[size_t(i)]->show();
            EditScontoV[size_t(i)]->show();
        }
        // The markup starts locked, since with these discounts it is normally a result.
        // ButtonPercRicaricoVenditaClick unlocks it, and Memorizza locks it again.
        EditPercRicaricoVendita->setReadOnly(true);
        EditPercRicaricoVendita->setFocusPolicy(Qt::NoFocus);
        sfondo(EditPercRicaricoVendita, EditPercRicaricoVendita->palette().color(QPalette::Window));
    }
    bool ok = false;
    // 1 shows the last purchase panel and 2 the VAT-included price panel. A missing or unreadable
    // setting counts as 0, and then neither is shown.
    infoAgg_ = v("AbilitaInfoAggAnaMag").trimmed().toInt(&ok);
    if (!ok) infoAgg_ = 0;
    PanelInfoAgg->setVisible(infoAgg_ == 1);
    PanelInfoAgg2->setVisible(infoAgg_ == 2);
    ButtonPagina2->setVisible(Pag2AnaMag);
    // With this pair of settings the five code fields accept 30 characters in place of the 20 they
    // were created with.
    if (v("TipoLavorazioni") == QStringLiteral("1") && v("TipoArtDistLav") == QStringLiteral("A"))
        for (QLineEdit* e : {EditCodice2, EditCodice3, EditCodiceArtColl, EditCodicePrecedente, EditCodiceSostituente})
            e->setMaxLength(30);
    QPresenteTuttiMag = v("QPresenteTuttiMag") == QStringLiteral("1");
    EditQtaPresenteTuttiMag->setVisible(QPresenteTuttiMag);
    EditQtaUtileTuttiMag->setVisible(QPresenteTuttiMag);
    cliProdFinito_ = v("AbilitaCliProdFinito") == QStringLiteral("1");
    // The caption tells what the field holds: with type 1 a quantity that may have decimals,
    // otherwise a whole number of units. Loading and saving choose their column by the same test.
    if (DM()->TipoQtaVendita == 1) ButtonUnitaDiVendita->setText(QStringLiteral("Q.tà vend."));
}

void TFrameMagEdit2::AbilitaControlli(bool on)
{
    // The base class goes first and handles what the pages have in common; the six buttons named
    // here are added on top, so that saving and the searches follow the state of the fields.
    TFrameRegistroEdit2::AbilitaControlli(on);
    for (QPushButton* b : {ButtonMemorizza, ButtonAnnulla, ButtonPersona, ButtonPrecedente, ButtonSostituente, ButtonCodiceArtColl})
        b->setEnabled(on);
}

// ---------------------------------------------------------------- loading

QString TFrameMagEdit2::campo(const QString& nome) const
{
    // No dataset, a closed or empty one, and a column that the query does not return all read as
    // an empty text. The loading code can therefore ask for optional columns without testing for
    // them.
    plat::Dataset* ds = SourceMag ? SourceMag->dataSet() : nullptr;
    if (!ds || !ds->active() || ds->isEmpty()) return QString();
    plat::Field* f = ds->findField(nome);
    return f ? f->asString() : QString();
}

QString TFrameMagEdit2::numero(const QString& nome) const
{
    plat::Dataset* ds = SourceMag ? SourceMag->dataSet() : nullptr;
    if (!ds || !ds->active() || ds->isEmpty()) return QString();
    plat::Field* f = ds->findField(nome);
    // A null stays empty and is not shown as 0, so that saving the page unchanged writes NULL
    // again. Other values are written by floatToStr, the form in which the chain writes its
    // results.
    return !f || f->isNull() ? QString() : plat::floatToStr(f->asFloat());
}

QString TFrameMagEdit2::valoreClassificazione(int n) const
{
    // The text of the choice is what is stored in the article, not a key. With no choice, or
    // before Inizializza, the result is empty.
    const auto v = Classificazioni ? Classificazioni->Scelta(n) : std::nullopt;
    return v ? v->Descrizione : QString();
}

bool TFrameMagEdit2::tipoCliente() const
{
    // With the setting on, finished products, kits and semi-finished goods carry a customer in
    // EditPersona instead of a supplier. Loading, the caption of the button and the column written
    // by Memorizza ask this same function and so agree. It reads EditTipoArticolo, which therefore
    // has to be filled first.
    const QString t = EditTipoArticolo->text();
    return cliProdFinito_ && (t == QLatin1String("F") || t == QLatin1String("K") || t == QLatin1String("S"));
}

void TFrameMagEdit2::svuota()
{
    // Clears hidden and read-only fields too, EditID included; setting the same article again
    // afterwards is then still a change and reads its figures anew. EditUltimaPerc is left alone
    // because it shows a setting and does not belong to the article.
    for (QLineEdit* e : AreaCampi->findChildren<QLineEdit*>())
        if (e != EditUltimaPerc) e->clear();
    MemoNote->clear();
    // Position 0 is chosen where the list has entries; -1, which means no choice, where it has
    // none.
    for (QComboBox* c : AreaCampi->findChildren<QComboBox*>()) c->setCurrentIndex(c->count() ? 0 : -1);
    RadioStatus->SetItemIndex(0);
    StaticNegativita->clear();
}

void TFrameMagEdit2::catenaDaCampi()
{
    // Takes the nine prices and the three sale discounts as they are shown. It has to come before
    // any step of Catena, which works on its own copy and knows nothing of the fields.
    for (int i = 0; i < TCatenaPrezzi::NumCampi; ++i) Catena.Campi[size_t(i)] = EditPrezzo[size_t(i)]->text();
    for (int i = 0; i < 3; ++i) Catena.ScontiVendita[size_t(i)] = EditScontoV[size_t(i)]->text();
}

void TFrameMagEdit2::catenaInCampi()
{
    // Fields whose text is already right are left alone: setText would move the cursor to the end
    // and throw away the undo history. The sale discounts are not copied back, since the chain
    // does not change them.
    for (int i = 0; i < TCatenaPrezzi::NumCampi; ++i)
        if (EditPrezzo[size_t(i)]->text() != Catena.Campi[size_t(i)]) EditPrezzo[size_t(i)]->setText(Catena.Campi[size_t(i)]);
}

void TFrameMagEdit2::SettaPerInserimento(const QString& id)
{
    // The record with this ID already exists when the page is filled: its first values are read
    // from it, and Memorizza later completes it with an update. Clearing first removes what the
    // previous article left in fields this query does not cover.
    svuota();
    TTabXForm* ctx = Contesto();
    QString tipo;
    try {
        ctx->IBTransaction1.startIfNeeded();
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        q.setSql(QStringLiteral("SELECT CODICE,ESTENSIONE,TIPOARTICOLO,DESCRIZIONE1,DESCRIZIONE2,CLASSIFICAZIONE1,"
                                "CLASSIFICAZIONE2,CLASSIFICAZIONE3,CLASSIFICAZIONE4,CLASSIFICAZIONE5,CLASSIFICAZIONE6,"
                                "STATUS,CODIVA,UDM,INFO1,CLIENTE,CODICEPRECEDENTE FROM ANAMAG WHERE ID=:ID"));
        q.setParam(QStringLiteral("ID"), id.toLongLong());
        q.open();
        // With no row found the fields stay empty and no message appears; an error of the database
        // shows its text, and the rest of the preparation goes on in both cases.
        if (!q.eof()) {
            auto f = [&q](const char* n) { return q.fieldByName(QString::fromLatin1(n)).asString(); };
            EditCodice1->setText(f("CODICE"));
            EditEstensione1->setText(f("ESTENSIONE"));
            tipo = f("TIPOARTICOLO");
            EditDescrizione1->setText(f("DESCRIZIONE1"));
            EditDescrizione2->setText(f("DESCRIZIONE2"));
            for (int n = 1; n <= 6; ++n) Classificazioni->MostraValore(n, f(QStringLiteral("CLASSIFICAZIONE%1").arg(n).toLatin1().constData()));
            RadioStatus->SetItemIndex(VoceStatus(f("STATUS")));
            EditCodIva->setText(f("CODIVA"));
            EditUDM->setText(f("UDM"));
            EditInfo[1]->setText(f("INFO1"));
            EditPersona->setText(f("CLIENTE"));
            EditCodicePrecedente->setText(f("CODICEPRECEDENTE"));
        }
        q.close();
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno"), QString::fromUtf8(e.what())));
    }
    EditTipoArticolo->setText(tipo);
    // The handler is also called directly because textChanged is not raised when the type is the
    // one already in the field, as with an empty type after the clearing.
    EditTipoArticoloChange();
    // Comes after the codes and the type, since the change handler reads the sale discounts and
    // starts the timers for the article in the code fields.
    EditID->setText(id);
    const QString oggi = plat::dateToStr(QDate::currentDate());
    EditDataCreazione->setText(oggi);
    EditDataUltimaModifica->setText(oggi);
    // With the reference texts empty, a price typed from here on counts as a change and moves the
    // chain.
    Catena.AzzeraCaricati();
    // Cleared for the same purpose on the side of the price histories: Memorizza compares with
    // these two texts, so a first sale or list price is handled as a new one.
    CaricatoVendita2.clear();
    CaricatoListino2.clear();
    ButtonPersona->setText(tipoCliente() ? QStringLiteral("&Cliente") : QStringLiteral("&Fornitore"));
    if (infoAgg_ == 1) EditUltimaPerc->setText(tabx(QStringLiteral("UltimaPerc")));
    else if (infoAgg_ == 2) AggiornaInfoAgg2();
    if (Pag2AnaMag) {
        // Starts from an empty second record so that nothing of the previous article is carried
        // over. The keys are set at once, and the values follow if ANAMAG2 already holds a row for
        // this ID; if the reading fails they stay empty without a message.
        AnaMag2 = TAnaMag2{};
        AnaMag2.ID = id;
        AnaMag2.Codice = EditCodice1->text();
        AnaMag2.Estensione = EditEstensione1->text();
        try {
            plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
            q.setSql(QStringLiteral("SELECT * FROM ANAMAG2 WHERE ID=:ID"));
            q.setParam(QStringLiteral("ID"), id.toLongLong());
            q.open();
            if (!q.eof())
                for (int i = 0; i < 10; ++i) {
                    // Place i holds the columns numbered i + 7, so the ten places cover 7 to 16,
                    // for the classifications and for the information alike.
                    AnaMag2.Classificazione[size_t(i)] = q.fieldByName(QStringLiteral("CLASSIFICAZIONE%1").arg(i + 7)).asString();
                    AnaMag2.Info[size_t(i)] = q.fieldByName(QStringLiteral("INFO%1").arg(i + 7)).asString();
                }
            q.close();
        } catch (const std::exception&) {
        }
        // Lists 7 to 12 take places 0 to 5. The remaining four have no list on this page and
        // travel through AnaMag2 to the save.
        for (int n = 7; n <= 12; ++n) Classificazioni->MostraValore(n, AnaMag2.Classificazione[size_t(n - 7)]);
    }
}

void TFrameMagEdit2::SettaPerEditazione()
{
    // Fills the page from the row on which SourceMag stands; the article itself is not queried
    // again. The order matters in three places: the type before the customer or supplier, the
    // prices before the chain's reference, and the ID at the end.
    svuota();
    EditCodice1->setText(campo(QStringLiteral("CODICE")));
    EditEstensione1->setText(campo(QStringLiteral("ESTENSIONE")));
    EditCodice2->setText(campo(QStringLiteral("CODICE2")));
    EditCodice3->setText(campo(QStringLiteral("CODICE3")));
    EditTipoArticolo->setText(campo(QStringLiteral("TIPOARTICOLO")));
    EditTipoArticoloChange();
    EditDescrizione1->setText(campo(QStringLiteral("DESCRIZIONE1")));
    EditDescrizione2->setText(campo(QStringLiteral("DESCRIZIONE2")));
    for (int n = 1; n <= 6; ++n) Classificazioni->MostraValore(n, campo(QStringLiteral("CLASSIFICAZIONE%1").arg(n)));
    // Uses the type set just above. Only the column that matches the type is shown, and Memorizza
    // writes only that one.
    if (tipoCliente()) {
        ButtonPersona->setText(QStringLiteral("&Cliente"));
        EditPersona->setText(campo(QStringLiteral("CLIENTE")));
    } else {
        ButtonPersona->setText(QStringLiteral("&Fornitore"));
        EditPersona->setText(campo(QStringLiteral("FORNITORE")));
    }
    for (int i = 0; i < TCatenaPrezzi::NumCampi; ++i)
        EditPrezzo[size_t(i)]->setText(numero(QString::fromLatin1(kColonnePrezzi[i])));
    // The reference is taken from the texts as shown, after the fields are filled. Taken earlier
    // it would still hold the previous article, and leaving a field untouched would look like a
    // change.
    catenaDaCampi();
    Catena.Carica();
    // Kept apart from Catena.Caricati because the exit steps move those texts while the user
    // works. These two hold the sale and list price until the save, where they tell whether the
    // price histories need a new entry.
    CaricatoVendita2 = EditPrezzoVendita->text();
    CaricatoListino2 = EditPrezzoListinoFornitore->text();
    EditPeso->setText(numero(QStringLiteral("PESO")));
    for (auto& [col, e] : Progressivi) e->setText(numero(col));
    StaticNegativita->setText(campo(QStringLiteral("STATUSNEGATIVITA")) == QStringLiteral("1") ? QStringLiteral("NEGATIV")
                                                                                             : QString());
    TDataModuleWarf* dm = DM();
    try {
        const QString cod = EditCodice1->text(), est = EditEstensione1->text();
        EditGiacenzaIniziale->setText(plat::floatToStr(Arrotonda(
            dm->Decimali, dm->DecodificaGiacenzaIniziale(cod, est, dm->MagazzinoCorrente, dm->IDAperturaCorrente, QString()))));
        EditPrezzoMedioIniziale->setText(plat::floatToStr(Arrotonda(
            dm->Decimali, dm->DecodificaPrezzoMedioIniziale(cod, est, dm->MagazzinoCorrente, dm->IDAperturaCorrente, QString()))));
    } catch (const std::exception&) {
    }
    EditScortaMinima->setText(numero(QStringLiteral("SCORTAMINIMA")));
    EditQuantitaDiRipristino->setText(numero(QStringLiteral("QUANTITADIRIPRISTINO")));
    EditUbicazione->setText(campo(QStringLiteral("UBICAZIONE")));
    EditUDM->setText(campo(QStringLiteral("UDM")));
    EditCodicePrecedente->setText(campo(QStringLiteral("CODICEPRECEDENTE")));
    EditEstensionePrecedente->setText(campo(QStringLiteral("ESTCODICEPRECEDENTE")));
    EditCodiceSostituente->setText(campo(QStringLiteral("CODICESOSTITUENTE")));
    EditEstensioneSostituente->setText(campo(QStringLiteral("ESTCODICESOSTITUENTE")));
    EditCodiceArtColl->setText(campo(QStringLiteral("CODICEARTCOLL")));
    EditEstCodiceArtColl->setText(campo(QStringLiteral("ESTCODICEARTCOLL")));
    MemoNote->setPlainText(campo(QStringLiteral("NOTE")));
    // The first three are texts and the others numbers, so they go through different readers: a
    // null number has to stay empty, and decimals need the comma.
    for (int n = 1; n <= 3; ++n) EditInfo[size_t(n)]->setText(campo(QStringLiteral("INFO%1").arg(n)));
    for (int n = 4; n <= 6; ++n) EditInfo[size_t(n)]->setText(numero(QStringLiteral("INFO%1").arg(n)));
    EditDataCreazione->setText(campo(QStringLiteral("DATACREAZIONE")));
    // Shows today and not the stored date, because this text is what Memorizza writes as the date
    // of the last change.
    EditDataUltimaModifica->setText(plat::dateToStr(QDate::currentDate()));
    RadioStatus->SetItemIndex(VoceStatus(campo(QStringLiteral("STATUS"))));
    EditCodIva->setText(campo(QStringLiteral("CODIVA")));
    if (ScontiBase) CaricaScontiVendita();
    if (infoAgg_ == 1) EditUltimaPerc->setText(tabx(QStringLiteral("UltimaPerc")));
    else if (infoAgg_ == 2) AggiornaInfoAgg2();
    // The two columns are alternatives: the quantity may have decimals, the unit is a plain text
    // here and is checked as a whole number at the save.
    EditUnitaDiVendita->setText(dm->TipoQtaVendita == 1 ? numero(QStringLiteral("QUANTITADIVENDITA"))
                                                        : campo(QStringLiteral("UNITADIVENDITA")));
    const QString id = campo(QStringLiteral("ID"));
    if (Pag2AnaMag) {
        // The same places as for an insertion, i + 7 for column names, but read from the current
        // row. Lists 7 to 12 are then shown from places 0 to 5.
        AnaMag2 = TAnaMag2{};
        AnaMag2.ID = id;
        AnaMag2.Codice = EditCodice1->text();
        AnaMag2.Estensione = EditEstensione1->text();
        for (int i = 0; i < 10; ++i) {
            AnaMag2.Classificazione[size_t(i)] = campo(QStringLiteral("CLASSIFICAZIONE%1").arg(i + 7));
            AnaMag2.Info[size_t(i)] = campo(QStringLiteral("INFO%1").arg(i + 7));
        }
        for (int n = 7; n <= 12; ++n) Classificazioni->MostraValore(n, AnaMag2.Classificazione[size_t(n - 7)]);
    }
    EditUDM2->setText(campo(QStringLiteral("UDM2")));
    EditCoeffUDM2->setText(numero(QStringLiteral("COEFFUDM2")));
    // Left to the end because setting it runs EditIDChange, which needs the codes in place,
    // empties the timed figures and starts their reading.
    EditID->setText(id);
}

// ---------------------------------------------------------------- price chain

void TFrameMagEdit2::RicalcoloPrecentualiPrezzi()
{
    // The plain recalculation, without asking which field changed: copy in, compute, copy back.
    // The chain's reference texts are not touched, so an exit step that follows still sees its
    // change.
    catenaDaCampi();
    Catena.Ricalcolo();
    catenaInCampi();
}

void TFrameMagEdit2::UscitaPrezzo(TCatenaPrezzi::Campo campo)
{
    // A text that is no number ("12x,5") moves nothing of the chain: read
    // digit by digit it would give a mark-up nobody typed, and the store
    // refuses it naming the field.
    for (QLineEdit* e : EditPrezzo)
        if (!e->text().isEmpty() && !eNumero(e->text())) return;
    // Refreshes the copy in Catena, since another field may have been typed in or filled by code
    // since the last step.
    catenaDaCampi();
    if (campo == TCatenaPrezzi::Listino) {
        // Asked before anything else, so that passing through the list price without changing it
        // neither demands a classification nor stores the article.
        if (!Catena.ListinoCambiato()) return;
        if (ScontiBase) {
            // The first two classifications are the ones accepted for finding the discounts. With
            // both empty the typed list price is removed, so the next exit finds no half-applied
            // price.
            if (valoreClassificazione(1).isEmpty() && valoreClassificazione(2).isEmpty()) {
                avviso(QStringLiteral("Selezionare prima almeno una classificazione"));
                EditPrezzoListinoFornitore->clear();
                return;
            }
            // The band prices the article by its stored values: it is
            // stored first, then its base sale discounts are read again.
            Memorizza(EditID->text(), 0);
            // CaricaScontiVendita leaves the fields as they are when it finds nothing, so they are
            // set to zero first; otherwise the discounts of the former price would remain.
            for (QLineEdit* e : EditScontoV) e->setText(FormattaNumeroFormato(QStringLiteral("0.00"), 0));
            CaricaScontiVendita();
            // The article has been through a save at this point, so cancelling could no longer
            // bring back the former values.
            ButtonAnnulla->setEnabled(false);
            // The copy taken at the top is out of date: the discounts have just been read again,
            // and the save may have run the exit step of another field.
            catenaDaCampi();
        }
        Catena.ApplicaListino();
    } else if (!Catena.Uscita(campo)) {
        // The chain reports that nothing moved, so the fields are not rewritten.
        return;
    }
    catenaInCampi();
}

void TFrameMagEdit2::AttivaOnExitFocus()
{
    // Needed for a save started while the cursor is still in a price: the field has not lost the
    // focus, so its exit step has not run. The list price is left out through its tag, which also
    // prevents a loop: in base-discount mode its exit step calls Memorizza, which calls this
    // method again.
    QWidget* f = focusWidget();
    for (int i = 0; i < TCatenaPrezzi::NumCampi; ++i)
        if (f == EditPrezzo[size_t(i)] && EditPrezzo[size_t(i)]->property("tag").toInt() != 1)
            UscitaPrezzo(TCatenaPrezzi::Campo(i));
}

bool TFrameMagEdit2::CambiatoPrezzoVendita(const QString& id)
{
    // Compares the stored price with the field as texts: the number is written by floatToStr, and
    // a null or a missing row counts as empty. When the database cannot be read the answer is
    // false, that is, no change.
    TTabXForm* ctx = Contesto();
    try {
        ctx->IBTransaction1.startIfNeeded();
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        q.setSql(QStringLiteral("SELECT PREZZOVENDITA FROM ANAMAG WHERE ID=:ID"));
        q.setParam(QStringLiteral("ID"), id.toLongLong());
        q.open();
        const plat::Field& f = q.fieldByName(QStringLiteral("PREZZOVENDITA"));
        const QString stored = q.eof() || f.isNull() ? QString() : plat::floatToStr(f.asFloat());
        q.close();
        return stored != EditPrezzoVendita->text();
    } catch (const std::exception&) {
        return false;
    }
}

// ---------------------------------------------------------------- type

void TFrameMagEdit2::ButtonTipoArticoloClick()
{
    // The type can be changed only with its setting at "1"; a missing setting refuses as well.
    if (tabx(QStringLiteral("AbilitaModTipoArt")) != QStringLiteral("1")) {
        avviso(QStringLiteral("Modifica tipo articolo non abilitata. Controllare le impostazioni"));
        return;
    }
    TModTipoArtForm f(this);
    f.RadioTipoArticolo->SetItemIndex(VoceTipoArticolo(EditTipoArticolo->text()));
    if (f.showModal() != plat::mrOk) return;
    // The two conversion functions go from code to position and back. Setting the text is enough:
    // the change handler updates label, colour and panels, and nothing is stored until the page is
    // saved.
    EditTipoArticolo->setText(CodiceTipoArticolo(f.RadioTipoArticolo->ItemIndex()));
}

void TFrameMagEdit2::EditTipoArticoloChange()
{
    // Hidden first because the list label belongs to a single case below. The text and colour set
    // here hold for codes that match none of the cases.
    LabelDistinta->hide();
    QString testo = QStringLiteral("Da definire");
    QColor colore = palette().color(QPalette::Window);
    const QString t = EditTipoArticolo->text();
    if (t == QLatin1String("C")) {
        testo = QStringLiteral("Componente");
        colore = Qt::yellow;
    } else if (t == QLatin1String("F")) {
        testo = QStringLiteral("Prod. Finito");
        bool ok = false;
        // The number of lines in the bill of materials comes from the current row. Above zero, a
        // finished product turns green and shows LabelDistinta; zero, an empty or an unreadable
        // value leaves it aqua.
        const int righe = campo(QStringLiteral("DISTINTA")).toInt(&ok);
        if (ok && righe > 0) {
            colore = QColor(0, 255, 0);
            LabelDistinta->show();
        } else {
            colore = QColor(0, 255, 255);
        }
    } else if (t == QLatin1String("M")) {
        testo = QStringLiteral("Multi");
    } else if (t == QLatin1String("K")) {
        testo = QStringLiteral("Kit");
        colore = QColor(0, 255, 255);
    } else if (t == QLatin1String("S")) {
        testo = QStringLiteral("Semilavorato");
        colore = QColor(255, 181, 106);
    } else if (t == QLatin1String("L")) {
        testo = QStringLiteral("Servizio");
        colore = QColor(255, 213, 234);
    } else if (t == QLatin1String("B")) {
        testo = QStringLiteral("Cartone");
    }
    StaticTipoArticolo->setText(testo);
    // The label was created with autoFillBackground, so the Window role is what fills it; the Base
    // role used for the line edits would have no effect on a label.
    QPalette p = StaticTipoArticolo->palette();
    p.setColor(QPalette::Window, colore);
    StaticTipoArticolo->setPalette(p);
    // Both panels occupy the same cells, so exactly one of them is shown: 7 to 12 for a service, 1
    // to 6 for the others. Without the second page the first panel stays.
    if (Pag2AnaMag) {
        PanelSetClass2->setVisible(t == QLatin1String("L"));
        PanelSetClass1->setVisible(t != QLatin1String("L"));
    }
}

// ---------------------------------------------------------------- VAT-inclusive price, sale discounts

bool TFrameMagEdit2::codiceIvaEsistente(const QString& codice)
{
    // A code that is not a whole number cannot be in the register, so it is refused without a
    // query. Sending it to the database could fail on the conversion, and that failure would be
    // taken as a valid code by the handler below.
    bool ok = false;
    const qint64 numero = codice.toLongLong(&ok);
    if (!ok) return false;
    TTabXForm* ctx = Contesto();
    try {
        ctx->IBTransaction1.startIfNeeded();
        plat::Statement s(&ctx->IBDatabase1, &ctx->IBTransaction1);
        s.setSql(QStringLiteral("SELECT 1 FROM CODIVA WHERE CODICE = :CODICE"));
        s.setParam(QStringLiteral("CODICE"), numero);
        s.execQuery();
        const bool esiste = !s.eof();
        s.close();
        return esiste;
    } catch (const std::exception&) {
        // The register could not be read: the store is not held up by it.
        return true;
    }
}

double TFrameMagEdit2::aliquotaIva()
{
    // The rate as a percentage, 22 for 22 percent. An empty code, a code not in the register and a
    // failed reading all give 0, and the callers then work without VAT.
    const QString codice = EditCodIva->text().trimmed();
    if (codice.isEmpty()) return 0;
    TTabXForm* ctx = Contesto();
    try {
        ctx->IBTransaction1.startIfNeeded();
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        q.setSql(QStringLiteral("SELECT ALIQUOTA FROM CODIVA WHERE CODICE=:CODICE"));
        q.setParam(QStringLiteral("CODICE"), codice);
        q.open();
        const double r = q.eof() ? 0 : q.fieldByName(QStringLiteral("ALIQUOTA")).asFloat();
        q.close();
        return r;
    } catch (const std::exception&) {
        return 0;
    }
}

void TFrameMagEdit2::AggiornaInfoAgg2()
{
    // Emptied first, so that a result whose inputs are missing does not keep the value of the
    // former price.
    EditPrVendIvato->clear();
    EditScontoVendita->clear();
    const double l = TCatenaPrezzi::Numero(EditPrezzoListinoFornitore->text());
    const double s = TCatenaPrezzi::Numero(EditPrezzoVendita->text());
    const double r = aliquotaIva();
    constexpr double eps = 1e-9;
    // A sale price of 100 at a rate of 22 shows 122,00. Without a rate the field stays empty
    // instead of repeating the net price as if it included VAT.
    if (std::abs(r) > eps && std::abs(s) > eps) EditPrVendIvato->setText(formatoDueDecimali(s * (r / 100 + 1)));
    // The discount of the sale price on the list price: list 200 and sale 150 give 25,00. The test
    // on the list price also keeps the division from a zero. A sale price above the list gives a
    // negative discount.
    if (std::abs(l) > eps && std::abs(s) > eps) EditScontoVendita->setText(formatoDueDecimali(100 - s / l * 100));
}

namespace {
// Asks a number until one is given; false on Cancel.
bool chiediNumero(const QString& titolo, const QString& prompt, QString testo, double& valore, QWidget* parent)
{
    // The text is the function's own copy and is handed to each new question, so after a refusal
    // the user corrects what was typed instead of starting again. The value is written only by a
    // conversion, and callers use it only on true.
    for (;;) {
        if (!InputQuery(titolo, prompt, testo, parent)) return false;
        if (testo.trimmed().isEmpty()) {
            avviso(QStringLiteral("È necessario inserire un valore"));
            continue;
        }
        const int punto = int(testo.indexOf(QLatin1Char('.')));
        // Only the first point is replaced, so 12.5 becomes 12,5. The dialog's field is not under
        // the page's event filter, so the comma has to be made here.
        if (punto >= 0) testo[punto] = QLatin1Char(',');
        if (!plat::strToFloat(testo, valore)) {
            avviso(QStringLiteral("È necessario inserire un valore numerico"));
            continue;
        }
        return true;
    }
}
} // namespace

void TFrameMagEdit2::ButtonInsPrIvatoClick()
{
    if (EditCodIva->text().trimmed().isEmpty()) {
        avviso(QStringLiteral("Manca il codice IVA da applicare"));
        return;
    }
    const double r = aliquotaIva();
    const double l = TCatenaPrezzi::Numero(EditPrezzoListinoFornitore->text());
    const double s = TCatenaPrezzi::Numero(EditPrezzoVendita->text());
    constexpr double eps = 1e-9;
    // One of the two prices is enough; below this threshold a number counts as missing, which
    // avoids an exact comparison with zero.
    if (std::abs(l) <= eps && std::abs(s) <= eps) {
        avviso(QStringLiteral("Mancano sia il prezzo listino che il prezzo vendita"));
        return;
    }
    // Proposes the sale price with VAT, or the list price with VAT when no sale price is set: 50
    // at 22 percent proposes 61.
    const double proposta = Arrotonda(2, (r / 100 + 1) * (std::abs(s) > eps ? s : l));
    double g = 0;
    if (!chiediNumero(QStringLiteral("Prezzo vendita ivato"), QStringLiteral("Inserire il prezzo vendita ivato"),
                      plat::floatToStr(proposta), g, this))
        return;
    // Takes the VAT off again: 122 at 22 percent gives 100. The result is rounded to the module's
    // decimals, or to two without a module, while the proposal above is rounded to two.
    const double nuovo = Arrotonda(DM() ? DM()->Decimali : 2, g / (r / 100 + 1));
    // With the markup empty, the chain's step for the sale price derives a new markup from the
    // price. A markup left in place would instead make the chain compute the sale price again and
    // overwrite the one just set.
    EditPercRicaricoVendita->clear();
    EditPrezzoVendita->setText(plat::floatToStr(nuovo));
    EditPrezzoVenditaExit();
    AggiornaInfoAgg2();
}

void TFrameMagEdit2::ButtonInsScVenditaClick()
{
    const double l = TCatenaPrezzi::Numero(EditPrezzoListinoFornitore->text());
    // The discount is taken from the list price, so without one there is nothing to compute.
    if (std::abs(l) <= 1e-9) {
        avviso(QStringLiteral("Manca il prezzo listino fornitorie"));
        return;
    }
    double d = 0;
    if (!chiediNumero(QStringLiteral("Sconto vendita"), QStringLiteral("Inserire lo sconto vendita"), EditScontoVendita->text(),
                      d, this))
        return;
    // Cleared for the same reason as with the VAT-included price: the markup has to follow the
    // sale price. List 200 and a discount of 25 give 150.
    EditPercRicaricoVendita->clear();
    EditPrezzoVendita->setText(plat::floatToStr(Arrotonda(2, l * (1 - d / 100))));
    EditPrezzoVenditaExit();
    AggiornaInfoAgg2();
}

void TFrameMagEdit2::CaricaScontiVendita()
{
    // Changes the fields only when the reading succeeds. Callers that need old discounts gone
    // write zeros first, as UscitaPrezzo and EditIDChange do.
    std::array<double, 3> sconti{};
    if (!LeggiScontiVendita(Contesto(), QuerySconti, IDFasciaScoBase, EditCodice1->text(), EditEstensione1->text(), sconti))
        return;
    for (int i = 0; i < 3; ++i) EditScontoV[size_t(i)]->setText(FormattaImporto(sconti[size_t(i)]));
}

// ---------------------------------------------------------------- article information

void TFrameMagEdit2::EditIDChange()
{
    // Runs at each change of the record and only empties; the figures come later from the timers.
    // The labels are repainted at once, so that the values of the former article do not stay on
    // screen while the page is being filled.
    for (QLabel* l : {LabelUltimiOneri, LabelUltimoPrAcqPiuOneri, LabelValuta, LabelPrezzoCalcolato}) {
        l->clear();
        l->repaint();
    }
    EditQUtile->clear();
    EditGiacenzaIniziale->clear();
    EditPrezzoMedioIniziale->clear();
    // In base-discount mode the discounts are read now and not by the timer, because the chain may
    // need them as soon as the user touches a price.
    if (ScontiBase) {
        for (QLineEdit* e : EditScontoV) e->setText(FormattaNumeroFormato(QStringLiteral("0.00"), 0));
        CaricaScontiVendita();
    }
    // Stopping and starting begins the 400 milliseconds again, which joins a quick series of
    // changes into one reading.
    TimerID.stop();
    TimerID.start();
    if (QPresenteTuttiMag) {
        TimerQtaTuttiMag.stop();
        EditQtaPresenteTuttiMag->clear();
        EditQtaUtileTuttiMag->clear();
        TimerQtaTuttiMag.start();
    }
}

void TFrameMagEdit2::TimerQtaTuttiMagTimer()
{
    TimerQtaTuttiMag.stop();
    const QString codice = EditCodice1->text();
    TDataModuleWarf* dm = DM();
    // The wait may end on a page that has been cleared or has lost its module; then there is
    // nothing to read and the fields stay empty.
    if (codice.isEmpty() || !dm) return;
    const TQuantitaTuttiMag t = LeggiQuantitaTuttiMagazzini(*dm, codice, EditEstensione1->text());
    EditQtaPresenteTuttiMag->setText(plat::floatToStr(t.Presente));
    EditQtaUtileTuttiMag->setText(plat::floatToStr(t.Utile));
}

void TFrameMagEdit2::ButtonQuantitaPresenteClick()
{
    const QString codice = EditCodice1->text();
    // The summary by warehouse is offered only where the totals are enabled; without that setting
    // the button does nothing.
    if (codice.isEmpty() || !QPresenteTuttiMag) return;
    std::unique_ptr<TRiepQMagForm> f(
        TRiepQMagForm::CreateAllaData(SlotModulo, codice, EditEstensione1->text(), DataOdierna(), this));
    // The form is held by a unique_ptr although it has a parent, so it goes away when the dialog
    // closes and not with the page.
    f->showModal();
}

void TFrameMagEdit2::TimerIDTimer()
{
    TimerID.stop();
    const QString codice = EditCodice1->text(), est = EditEstensione1->text();
    TDataModuleWarf* dm = DM();
    // Reads the codes at the moment the wait ends, so the figures belong to the article now shown
    // and not to the one that started the timer.
    if (codice.isEmpty() || !dm) return;
    try {
        const TInformazioniAcquisto info =
            LeggiInformazioniAcquisto(*dm, codice, est, SourceMag ? SourceMag->dataSet() : nullptr);
        const double p = TCatenaPrezzi::Numero(EditUltimaPerc->text());
        LabelUltimiOneri->setText(formatoImportoVuoto(info.PercOneri));
        LabelValuta->setText(info.Valuta);
        LabelUltimoPrAcqPiuOneri->setText(formatoImportoVuoto(info.PrezzoPiuOneri));
        // The last purchase price with charges, raised by the last percentage: 30 on 50 gives
        // 65,00. An empty percentage counts as 0 and shows the price itself.
        LabelPrezzoCalcolato->setText(formatoImportoVuoto((p + 100) * info.PrezzoPiuOneri / 100));
        EditQUtile->setText(info.QUtile);
        EditGiacenzaIniziale->setText(plat::floatToStr(info.GiacenzaIniziale));
        EditPrezzoMedioIniziale->setText(plat::floatToStr(info.PrezzoMedioIniziale));
    } catch (const std::exception&) {
        // The figures stay empty when they cannot be read.
    }
}

// ---------------------------------------------------------------- save

bool TFrameMagEdit2::Memorizza(const QString& id, int inserimento)
{
    // Stores the page into the record with this ID and returns true only if the steps that count
    // succeeded. `inserimento` 1 means a record just created, which is removed again if the
    // article, warehouse or second-record write fails. The article row is committed before the
    // others, so on an edit it stays written even if a later step fails.
    TTabXForm* ctx = Contesto();
    TDataModuleWarf* dm = DM();
    if (!ctx || !dm) return false;
    const bool nuovo = inserimento == 1;
    // Comes before the checks, so that they and the writes see the prices after the pending exit
    // step.
    AttivaOnExitFocus();

    // ---- checks: nothing is written unless every one passes
    for (int i = 0; i < TCatenaPrezzi::NumCampi; ++i) {
        const QString t = EditPrezzo[size_t(i)]->text();
        // Empty prices pass and are stored as NULL. The first text that does not convert stops the
        // save and is named by its label.
        if (!t.isEmpty() && !eNumero(t)) {
            avviso(testoNumerico(QString::fromLatin1(kEtichettePrezzi[i])));
            return false;
        }
    }
    const std::pair<QLineEdit*, const char*> numerici[] = {
        {EditPeso, "Peso"},       {EditScortaMinima, "Scota Min."}, {EditQuantitaDiRipristino, "Q.tà riprist."},
        {EditInfo[4], "Info 4"}, {EditInfo[5], "Info 5"},          {EditInfo[6], "Info 6"}};
    for (const auto& [e, etichetta] : numerici)
        if (!e->text().isEmpty() && !eNumero(e->text())) {
            // These labels are read as UTF-8 because one of them has an accented letter; the price
            // labels are plain ASCII and go through fromLatin1.
            avviso(testoNumerico(QString::fromUtf8(etichetta)));
            return false;
        }
    // The VAT code must be one of the VAT register's: a code typed by hand
    // would otherwise reach every document row of the article without a rate.
    if (const QString iva = EditCodIva->text().trimmed(); !iva.isEmpty() && !codiceIvaEsistente(iva)) {
        avviso(QStringLiteral("Impostato per Codice IVA un valore inesistente: sceglierlo con il pulsante Iva"));
        EditCodIva->setFocus();
        return false;
    }
    const QString codice = EditCodice1->text(), est = EditEstensione1->text();
    const QString ubicazione = EditUbicazione->text();
    if (!ubicazione.isEmpty()) {
        // The location is looked up only where locations are managed, that is, with a setting that
        // is neither empty nor "0". An unknown one, or a failed lookup, gives a warning and the
        // save goes on, unlike the checks around it.
        const QString gestione = dm->ValoreTabX(QStringLiteral("GestioneUbicazioni"), false);
        if (!gestione.isEmpty() && gestione != QStringLiteral("0")) {
            bool trovata = false;
            try {
                ctx->IBTransaction1.startIfNeeded();
                plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
                q.setSql(QStringLiteral("SELECT * FROM UBICAZIONI WHERE CODICEUBICAZIONE=:UBICAZIONE AND MAGAZZINO=:MAGAZZINO"));
                q.setParam(QStringLiteral("UBICAZIONE"), ApiceAcuto(ubicazione));
                q.setParam(QStringLiteral("MAGAZZINO"), dm->MagazzinoCorrente);
                q.open();
                trovata = !q.eof();
                q.close();
            } catch (const std::exception&) {
                trovata = false;
            }
            if (!trovata) avviso(QStringLiteral("Attenzione: hai inserito un ubicazione non esistente!"));
        }
    }
    // Tells whether an article with this code and extension exists. The condition on the extension
    // is built together with its parameters, so both are handed to the statement as a pair. A
    // failed query counts as not found, and the save is then refused.
    auto codificato = [&](const QString& c, const QString& e) {
        try {
            ctx->IBTransaction1.startIfNeeded();
            articolo::Parametri p{{QStringLiteral("CODICE"), ApiceAcuto(c)}};
            const QString cond = articolo::CondizioneEstensione(articolo::TabellaEstensione::Anamag,
                                                                QStringLiteral("ESTENSIONE"), ApiceAcuto(e), p);
            plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
            ImpostaIstruzione(q, QStringLiteral("SELECT COUNT(*) AS TOT FROM ANAMAG WHERE (CODICE=:CODICE) AND ") + cond, p);
            q.open();
            const bool ok = q.fieldByName(QStringLiteral("TOT")).asInteger() != 0;
            q.close();
            return ok;
        } catch (const std::exception&) {
            return false;
        }
    };
    if (!EditCodicePrecedente->text().isEmpty() && !codificato(EditCodicePrecedente->text(), EditEstensionePrecedente->text())) {
        avviso(QStringLiteral("Attenzione: l'articolo precedente impostato non è codificato"));
        return false;
    }
    if (!EditCodiceSostituente->text().isEmpty() &&
        !codificato(EditCodiceSostituente->text(), EditEstensioneSostituente->text())) {
        avviso(QStringLiteral("Attenzione: l'articolo sostituente impostato non è codificato"));
        return false;
    }
    // With a quantity, 2,5 is accepted; with a unit it is refused, since only a whole number
    // converts. An empty field leaves the value null in both cases.
    const bool modoQuantita = dm->TipoQtaVendita == 1;
    const QString unita = EditUnitaDiVendita->text();
    QVariant valoreUnita;
    if (!unita.isEmpty()) {
        if (modoQuantita) {
            if (!eNumero(unita)) {
                avviso(QStringLiteral("Specificare un valore numerico valido per Quantità di vendita"));
                return false;
            }
            valoreUnita = numeroONull(unita);
        } else {
            bool ok = false;
            const int n = unita.trimmed().toInt(&ok);
            if (!ok) {
                avviso(QStringLiteral("Specificare un valore numerico valido per Unità di vendita"));
                return false;
            }
            valoreUnita = n;
        }
    }
    if (!EditCoeffUDM2->text().isEmpty() && !eNumero(EditCoeffUDM2->text())) {
        avviso(QStringLiteral("Specificare un valore numerico valido per Coeff.UDM2"));
        return false;
    }

    // ---- the article row
    auto testo = [](const QString& t) { return articolo::Testo(t); };
    // Column names and values in pairs, from which the update is built further down; a new field
    // of the page needs only an entry here. Code and extension are not among them, because the
    // save does not rename an article.
    std::vector<std::pair<QString, QVariant>> valori = {
        {QStringLiteral("CODICE2"), testo(EditCodice2->text())},
        {QStringLiteral("CODICE3"), testo(EditCodice3->text())},
        {QStringLiteral("TIPOARTICOLO"), testo(EditTipoArticolo->text())},
        {QStringLiteral("DESCRIZIONE1"), testo(EditDescrizione1->text())},
        {QStringLiteral("DESCRIZIONE2"), testo(EditDescrizione2->text())},
    };
    for (int n = 1; n <= 6; ++n) valori.push_back({QStringLiteral("CLASSIFICAZIONE%1").arg(n), testo(valoreClassificazione(n))});
    // Only the column that fits the type is written; the other one keeps what the record had.
    valori.push_back({tipoCliente() ? QStringLiteral("CLIENTE") : QStringLiteral("FORNITORE"), testo(EditPersona->text())});
    for (int i = 0; i < TCatenaPrezzi::NumCampi; ++i)
        valori.push_back({QString::fromLatin1(kColonnePrezzi[i]), numeroONull(EditPrezzo[size_t(i)]->text())});
    valori.push_back({QStringLiteral("CODIVA"), testo(EditCodIva->text().replace(QLatin1Char(','), QLatin1Char('.')))});
    valori.push_back({QStringLiteral("PESO"), numeroONull(EditPeso->text())});
    const std::pair<const char*, QLineEdit*> testi[] = {
        {"UDM", EditUDM},
        {"CODICEPRECEDENTE", EditCodicePrecedente},
        {"ESTCODICEPRECEDENTE", EditEstensionePrecedente},
        {"CODICESOSTITUENTE", EditCodiceSostituente},
        {"ESTCODICESOSTITUENTE", EditEstensioneSostituente},
        {"CODICEARTCOLL", EditCodiceArtColl},
        {"ESTCODICEARTCOLL", EditEstCodiceArtColl},
        {"INFO1", EditInfo[1]},
        {"INFO2", EditInfo[2]},
        {"INFO3", EditInfo[3]},
        {"UDM2", EditUDM2},
    };
    for (const auto& [c, e] : testi) valori.push_back({QString::fromLatin1(c), testo(e->text())});
    // The same rule for the selling unit: the column of the other mode is not touched.
    valori.push_back({modoQuantita ? QStringLiteral("QUANTITADIVENDITA") : QStringLiteral("UNITADIVENDITA"), valoreUnita});
    valori.push_back({QStringLiteral("NOTE"), testo(MemoNote->toPlainText())});
    for (int n = 4; n <= 6; ++n) valori.push_back({QStringLiteral("INFO%1").arg(n), numeroONull(EditInfo[size_t(n)]->text())});
    // Receives the result of both conversions below. It is used only when the conversion succeeds,
    // so an unreadable date is stored as NULL and not as the former value. The creation date is
    // written for a new article only.
    QDate data;
    if (nuovo) {
        valori.push_back({QStringLiteral("DATACREAZIONE"),
                          plat::strToDate(EditDataCreazione->text(), data) ? QVariant(data) : QVariant()});
    }
    valori.push_back({QStringLiteral("DATAULTIMAMODIFICA"),
                      plat::strToDate(EditDataUltimaModifica->text(), data) ? QVariant(data) : QVariant()});
    const int status = RadioStatus->ItemIndex();
    // No choice gives -1, which is stored as 0; the positions 1 to 3 are stored as they are.
    valori.push_back({QStringLiteral("STATUS"), status >= 1 && status <= 3 ? status : 0});
    valori.push_back({QStringLiteral("COEFFUDM2"), numeroONull(EditCoeffUDM2->text())});
    // A value longer than its column, or a code that is not a whole number,
    // is named before anything is written.
    if (Colonne) {
        const QString a = Colonne->Controlla(valori);
        if (!a.isEmpty()) {
            avviso(a);
            return false;
        }
    }
    // The window's edit lock ends just before the writes.
    if (TransazioneBlocco) {
        try { TransazioneBlocco->restart(); } catch (const std::exception&) {}
    }

    bool ok = true;
    {
        QStringList assegnazioni;
        // Each column name also serves as the name of its parameter, as in UDM=:UDM, so the loop
        // over the same list binds the values without a second table. ID is not in the list and
        // remains free for the condition.
        for (const auto& v : valori) assegnazioni << v.first + QStringLiteral("=:") + v.first;
        QString motivo;
        try {
            ctx->IBTransaction1.startIfNeeded();
            plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
            st.setSql(QStringLiteral("UPDATE ANAMAG SET ") + assegnazioni.join(QStringLiteral(",\n")) +
                      QStringLiteral("\nWHERE ID=:ID"));
            for (const auto& v : valori) st.setParam(v.first, v.second);
            st.setParam(QStringLiteral("ID"), id.toLongLong());
            st.execute();
            // An update that reaches no row stored nothing: the article is
            // gone (removed by an earlier failed save, or by another user).
            ok = st.rowsAffected() > 0;
            // The retaining forms end the work but keep the transaction open, so datasets that
            // live on it are not closed by the save.
            if (ok) ctx->IBTransaction1.commitRetaining();
            else ctx->IBTransaction1.rollbackRetaining();
        } catch (const std::exception& e) {
            // The database's message is kept for the user. When the update simply reached no row
            // there is no message, and the general text is shown alone.
            motivo = QString::fromUtf8(e.what());
            try { ctx->IBTransaction1.rollbackRetaining(); } catch (const std::exception&) {}
            ok = false;
        }
        if (!ok) {
            const QString t = QStringLiteral("Errore interno: impossibile memorizzare le modifiche");
            errore(motivo.isEmpty() ? t : TestoErrore(t, motivo));
        }
    }

    // ---- the warehouse values and the second record, on a transaction of
    // the save's own (no wait: a row held by another user fails at once)
    plat::Transaction tr(&ctx->IBDatabase1);
    tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    bool progmagCreato = false;
    // A failed insertion is removed whole: its warehouse row is not written.
    if (ok || !nuovo) {
        try {
            tr.start();
            const QVariant estensione = articolo::Estensione(articolo::TabellaEstensione::Anamag, est);
            // Values for both the update and the insertion that may follow. The update works on a
            // copy, so whatever the condition on the extension adds to its parameters does not
            // reach the insertion.
            articolo::Parametri p = {
                {QStringLiteral("SCORTAMINIMA"), numeroONull(EditScortaMinima->text())},
                {QStringLiteral("QUANTITADIRIPRISTINO"), numeroONull(EditQuantitaDiRipristino->text())},
                {QStringLiteral("UBICAZIONE"), testo(ubicazione)},
                {QStringLiteral("MAGAZZINO"), dm->MagazzinoCorrente},
                {QStringLiteral("IDAPERTURA"), dm->IDAperturaCorrente},
                {QStringLiteral("CODICE"), codice},
            };
            // The row keeps its ID: only the three edited columns change.
            plat::Statement st(&ctx->IBDatabase1, &tr);
            articolo::Parametri pu = p;
            const QString condEst = articolo::CondizioneEstensione(articolo::TabellaEstensione::Anamag,
                                                                   QStringLiteral("ESTENSIONE"), est, pu);
            ImpostaIstruzione(st,
                              QStringLiteral("UPDATE PROGMAG SET SCORTAMINIMA=:SCORTAMINIMA, "
                                             "QUANTITADIRIPRISTINO=:QUANTITADIRIPRISTINO, UBICAZIONE=:UBICAZIONE "
                                             "WHERE MAGAZZINO=:MAGAZZINO AND IDAPERTURA=:IDAPERTURA AND CODICE=:CODICE AND ") +
                                  condEst,
                              pu);
            st.execute();
            // No row for this warehouse and period yet: one is inserted with an ID from the
            // generator. Trying the update first spares a separate query and leaves the other
            // columns of an existing row alone.
            if (st.rowsAffected() == 0) {
                p.push_back({QStringLiteral("ESTENSIONE"), estensione});
                plat::Statement ins(&ctx->IBDatabase1, &tr);
                ImpostaIstruzione(ins,
                                  QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, "
                                                 "SCORTAMINIMA, QUANTITADIRIPRISTINO, UBICAZIONE) VALUES "
                                                 "(GEN_ID(IDPROGMAGCOUNTER,1), :MAGAZZINO, :IDAPERTURA, :CODICE, "
                                                 ":ESTENSIONE, :SCORTAMINIMA, :QUANTITADIRIPRISTINO, :UBICAZIONE)"),
                                  p);
                ins.execute();
                // Remembered so that a failed insertion removes only a warehouse row made by this
                // save and not one that was there before. The handler below resets it, since the
                // rollback removes the row.
                progmagCreato = true;
            }
            tr.commitRetaining();
        } catch (const std::exception&) {
            // The start itself may be what failed, so the rollback is tried only on an open
            // transaction.
            try { if (tr.inTransaction()) tr.rollbackRetaining(); } catch (const std::exception&) {}
            progmagCreato = false;
            // If the article row failed, the user has already been told; a second message is
            // spared.
            if (ok) errore(QStringLiteral("Errore interno su progmag: impossibile memorizzare le modifiche"));
            ok = false;
        }
    }
    bool anaMag2Scritto = false;
    if (ok && Pag2AnaMag) {
        // Lists 7 to 12 are shown only for services, so only then are they taken from the page.
        // For other types AnaMag2 is written with the values it was loaded with.
        if (EditTipoArticolo->text() == QLatin1String("L"))
            for (int n = 7; n <= 12; ++n) AnaMag2.Classificazione[size_t(n - 7)] = valoreClassificazione(n);
        try {
            // The retaining commit of the warehouse row left the transaction open, so it is
            // started only if that is not the case.
            tr.startIfNeeded();
            articolo::Parametri p = {{QStringLiteral("ID"), id.toLongLong()},
                                     {QStringLiteral("CODICE"), codice},
                                     {QStringLiteral("ESTENSIONE"), testo(est)}};
            // Names and parameters grow side by side, and each value is bound under the name just
            // added. The two joins below then produce the column list and, with a colon before
            // each name, the list of parameters.
            QStringList colonne = {QStringLiteral("ID"), QStringLiteral("CODICE"), QStringLiteral("ESTENSIONE")};
            for (int i = 0; i < 10; ++i) {
                colonne << QStringLiteral("CLASSIFICAZIONE%1").arg(i + 7);
                p.push_back({colonne.last(), testo(AnaMag2.Classificazione[size_t(i)])});
            }
            for (int i = 0; i < 10; ++i) {
                colonne << QStringLiteral("INFO%1").arg(i + 7);
                p.push_back({colonne.last(), testo(AnaMag2.Info[size_t(i)])});
            }
            plat::Statement st(&ctx->IBDatabase1, &tr);
            // A single statement for both cases: the row with this ID is updated if it exists and
            // inserted if not.
            ImpostaIstruzione(st,
                              QStringLiteral("UPDATE OR INSERT INTO ANAMAG2 (") + colonne.join(QLatin1Char(',')) +
                                  QStringLiteral(") VALUES (:") + colonne.join(QStringLiteral(",:")) +
                                  QStringLiteral(") MATCHING (ID)"),
                              p);
            st.execute();
            tr.commitRetaining();
            anaMag2Scritto = true;
        } catch (const std::exception&) {
            try { if (tr.inTransaction()) tr.rollbackRetaining(); } catch (const std::exception&) {}
            errore(QStringLiteral("Errore interno su AnaMag2: impossibile memorizzare le modifiche"));
            ok = false;
        }
    }
    Q_UNUSED(anaMag2Scritto);

    // ---- a failed insertion leaves no row of the new article behind
    if (!ok && nuovo) {
        try {
            ctx->IBTransaction1.startIfNeeded();
            plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
            st.setSql(QStringLiteral("DELETE FROM ANAMAG WHERE ID=:ID"));
            st.setParam(QStringLiteral("ID"), id.toLongLong());
            st.execute();
            if (Pag2AnaMag) {
                plat::Statement st2(&ctx->IBDatabase1, &ctx->IBTransaction1);
                st2.setSql(QStringLiteral("DELETE FROM ANAMAG2 WHERE ID=:ID"));
                st2.setParam(QStringLiteral("ID"), id.toLongLong());
                st2.execute();
            }
            // The row is found by the same key it was inserted with: warehouse, period, code and
            // extension.
            if (progmagCreato) {
                articolo::Parametri p = {{QStringLiteral("MAGAZZINO"), dm->MagazzinoCorrente},
                                         {QStringLiteral("IDAPERTURA"), dm->IDAperturaCorrente},
                                         {QStringLiteral("CODICE"), codice}};
                const QString condEst = articolo::CondizioneEstensione(articolo::TabellaEstensione::Anamag,
                                                                       QStringLiteral("ESTENSIONE"), est, p);
                plat::Statement st3(&ctx->IBDatabase1, &ctx->IBTransaction1);
                ImpostaIstruzione(st3,
                                  QStringLiteral("DELETE FROM PROGMAG WHERE MAGAZZINO=:MAGAZZINO AND IDAPERTURA=:IDAPERTURA "
                                                 "AND CODICE=:CODICE AND ") + condEst,
                                  p);
                st3.execute();
            }
            ctx->IBTransaction1.commitRetaining();
        } catch (const std::exception&) {
            // If the removal fails as well, its three deletions are undone together and the user
            // gets the ID of the record that remains.
            try { ctx->IBTransaction1.rollbackRetaining(); } catch (const std::exception&) {}
            errore(QStringLiteral("Errore interno: cancellare manualmente il record con ID ") + id);
        }
    }

    // ---- price histories
    const QString idVen = tabx(QStringLiteral("IDListStoPrVen")).trimmed();
    const QString idPubl = tabx(QStringLiteral("IDListStoPrPubl")).trimmed();
    const bool scoBase = tabx(QStringLiteral("AbilitaScoBasePrVendita")) == QStringLiteral("1");
    const QString sincErr = QStringLiteral("Errore interno durante la sincronizzazione prezzi tra anagrafica magazzino e "
                                           "listino per l'articolo ") + codice + QLatin1Char(' ') + est;
    const QString vendita = EditPrezzoVendita->text(), listino = EditPrezzoListinoFornitore->text();
    if (ok && !idVen.isEmpty()) {
        // Compares with the text the page was loaded with, which is empty for a new article. The
        // reference is then moved to the new text, so that a second save without changes does not
        // take this branch again.
        if (vendita != CaricatoVendita2) {
            ok = dm->AggiornaStoricoPrezziVendita(codice, est, idVen, vendita, true);
            CaricatoVendita2 = vendita;
        } else if (!vendita.isEmpty()) {
            // For an unchanged, non-empty sale price there are two ways. With base discounts, a
            // list for the public price and a first discount above 0.01, the history is updated
            // with false as last argument; otherwise it is only synchronised with the article.
            const double scv1 = TCatenaPrezzi::Numero(EditScontoV[0]->text());
            if (!idPubl.isEmpty() && scoBase && scv1 > 0.01) {
                ok = dm->AggiornaStoricoPrezziVendita(codice, est, idVen, vendita, false);
                CaricatoVendita2 = vendita;
            } else if (!dm->SincStoricoVendita(codice, est, vendita, idVen, true)) {
                errore(sincErr);
                ok = false;
            }
        }
    }
    // The public price history follows the list price and exists only with the base discount
    // setting. As above, a changed price is updated and an unchanged one is synchronised, with an
    // empty price skipped.
    if (ok && !idPubl.isEmpty() && scoBase) {
        if (listino != CaricatoListino2) {
            ok = dm->AggiornaStoricoPrezziPubblico(codice, est, idPubl, listino, true);
            CaricatoListino2 = listino;
        } else if (!listino.isEmpty() && !dm->SincStoricoPubblico(codice, est, listino, idPubl, true)) {
            errore(sincErr);
            ok = false;
        }
    }

    // ---- the descriptions of the article in the bills where it is a component
    if (ok) {
        const QString d1 = ApiceAcuto(EditDescrizione1->text()), d2 = ApiceAcuto(EditDescrizione2->text());
        // D1 and D2 are the texts to compare with. The condition picks only lines where one of the
        // two descriptions differs, with nulls read as empty, so lines already right are neither
        // counted nor written.
        articolo::Parametri p = {{QStringLiteral("CODICE"), codice}, {QStringLiteral("D1"), d1}, {QStringLiteral("D2"), d2}};
        const QString condEst = articolo::CondizioneEstensione(articolo::TabellaEstensione::Anamag,
                                                               QStringLiteral("ESTENSIONECODICECOMP"), est, p);
        // The code is bound as wide as the article's own: a bill's component
        // column may be narrower, and a longer code then matches no row
        // instead of failing the statement.
        const QString dove = QStringLiteral(" WHERE (CODICECOMPONENTE=CAST(:CODICE AS VARCHAR(30))) AND ") + condEst +
                             QStringLiteral(" AND ((COALESCE(DESCRIZIONECOMPONENTE,'')<>:D1) OR "
                                            "(COALESCE(SECONDADESCRIZIONE,'')<>:D2))");
        qint64 quante = 0;
        try {
            ctx->IBTransaction1.startIfNeeded();
            plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
            // The count runs on the same condition and parameters as the update, which gives the
            // number for the message and avoids a write when nothing differs.
            ImpostaIstruzione(q, QStringLiteral("SELECT COUNT(*) AS TOT FROM DISTINT") + dove, p);
            q.open();
            quante = q.fieldByName(QStringLiteral("TOT")).asInteger();
            q.close();
            if (quante > 0) {
                articolo::Parametri pu = p;
                // The new values get names of their own because they pass through articolo::Testo
                // like the article's columns. A null among the compared texts would make the
                // comparison unknown and match no line, so the two sets are kept apart.
                pu.push_back({QStringLiteral("N1"), testo(EditDescrizione1->text())});
                pu.push_back({QStringLiteral("N2"), testo(EditDescrizione2->text())});
                plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
                ImpostaIstruzione(st, QStringLiteral("UPDATE DISTINT SET DESCRIZIONECOMPONENTE=:N1, SECONDADESCRIZIONE=:N2") + dove,
                                  pu);
                st.execute();
                ctx->IBTransaction1.commitRetaining();
                informazione(QStringLiteral("Sono state aggiornate %1 distinte in cui l'articolo compare").arg(quante));
            }
        } catch (const std::exception&) {
            try { ctx->IBTransaction1.rollbackRetaining(); } catch (const std::exception&) {}
            // Only a warning: the article itself is stored, and the result is not changed by the
            // bills.
            avviso(QStringLiteral("Errore interno durante l'aggiornamento delle distinte"));
        }
    }

    // Ends the save's own transaction, which the retaining commits kept open. Its writes are
    // already committed at this point, so a failure here loses nothing and is ignored.
    try { if (tr.inTransaction()) tr.commit(); } catch (const std::exception&) {}
    // Locks the markup again after a save in which the user may have unlocked it.
    if (scoBase) {
        EditPercRicaricoVendita->setReadOnly(true);
        EditPercRicaricoVendita->setFocusPolicy(Qt::NoFocus);
    }
    return ok;
}

// ---------------------------------------------------------------- picture and markup

void TFrameMagEdit2::ImmagineArticoloDblClick()
{
    // Without a file name, or with a file no longer there, the double click does nothing.
    if (FileImmagine.isEmpty() || !immagine::EsisteFile(FileImmagine)) return;
    std::unique_ptr<TArtImmagForm> f(new TArtImmagForm(SlotModulo, QFileInfo(FileImmagine).fileName(), this));
    // Both buttons are hidden because the form is opened here for viewing: the picture is shown at
    // full path and cannot be chosen or assigned.
    f->ButtonSelezImmagine->hide();
    f->ButtonAssImmagine->hide();
    f->LabelFile->setText(FileImmagine);
    f->CaricaImmagine(FileImmagine);
    f->showModal();
}

void TFrameMagEdit2::ButtonPercRicaricoVenditaClick()
{
    // With the base discount setting the button switches the markup between locked and editable;
    // without it the field is editable anyway and only receives the focus.
    if (RicaricoBloccabile) {
        if (EditPercRicaricoVendita->isReadOnly()) {
            EditPercRicaricoVendita->setReadOnly(false);
            EditPercRicaricoVendita->setFocusPolicy(Qt::StrongFocus);
            sfondo(EditPercRicaricoVendita, QApplication::palette().color(QPalette::Base));
            // With an empty reference, leaving the field with a markup in it counts as a change
            // even if the number is the former one, so the sale price is computed again.
            Catena.Caricati[TCatenaPrezzi::Ricarico].clear();
        } else {
            EditPercRicaricoVendita->setReadOnly(true);
            EditPercRicaricoVendita->setFocusPolicy(Qt::NoFocus);
            sfondo(EditPercRicaricoVendita, EditPercRicaricoVendita->palette().color(QPalette::Window));
        }
    }
    // setFocus works whatever the focus policy, so the cursor goes to the field even when it has
    // just been locked against Tab and mouse.
    EditPercRicaricoVendita->setFocus();
}

} // namespace warf
