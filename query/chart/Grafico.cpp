/*
 * Gathers the user's choice of answer columns, chart kind, orientation and ordering, copies the
 * chosen data into a local table and has a chart window drawn from it. The extra columns decide
 * which of the two kind groups is enabled, and that enabled flag, not the list itself, later tells
 * whether the chart is x/y or x/y/z. On display the steps run in a fixed order: the table is
 * prepared, filled, closed, and only then handed by path to the engine with a template and
 * formulas. The windows opened this way outlive the dialog, whose destructor moves them to its own
 * parent.
 */
#include "query/chart/Grafico.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "framework/util/Cartelle.h"
#include "framework/util/ErroreIO.h"
#include "platform/data/Dataset.h"
#include "platform/ui/Messages.h"
#include "query/IBFQuer.h"
#include "query/IBLQuery.h"

namespace warf {

namespace {

using plat::FieldType;

// Each caption is both the text of a radio button and the key that ModelloGrafico looks up, and
// its position selects the row in modelliXY. A change of text, order or number here must be
// matched there.
const QStringList tipiXY{QStringLiteral("Normale"), QStringLiteral("Normale 3D"), QStringLiteral("A linee"),
                         QStringLiteral("A barre"), QStringLiteral("A torta")};
// Some captions also occur in tipiXY ("Normale", "A linee"), so a caption alone does not identify
// a template; the group it came from is needed too.
const QStringList tipiXYZ{QStringLiteral("Normale"), QStringLiteral("Normale 3D"), QStringLiteral("In pila"),
                          QStringLiteral("In pila 3D"), QStringLiteral("Percentuali"), QStringLiteral("Percentuali 3D"),
                          QStringLiteral("A linee"), QStringLiteral("Area"), QStringLiteral("A barre 3D"),
                          QStringLiteral("A torta con torte a dim. fissa"),
                          QStringLiteral("A torta con torte a dim. proporz.")};
// Horizontal and vertical template of each kind, in the order of the lists above.
const char* const modelliXY[][2] = {{"QGr01N.RPT", "QGr01VN.RPT"}, {"QGr02N3.RPT", "QGr02VN3.RPT"},
                                    {"QGr03L.RPT", "QGr03VL.RPT"}, {"QGr04B3.RPT", "QGr04B3.RPT"},
                                    {"QGr05T.RPT", "QGr05T.RPT"}};
// Needs one row for each entry of tipiXYZ, since ModelloGrafico indexes it without a bound of its
// own. Kinds with a single layout repeat the same name in both columns, so the orientation changes
// nothing for them.
const char* const modelliXYZ[][2] = {
    {"QGr11N.RPT", "QGr11VN.RPT"}, {"QGr12N3.RPT", "QGr12VN3.RPT"}, {"QGr13P.RPT", "QGr13VP.RPT"},
    {"QGr14P3.RPT", "QGr14VP3.RPT"}, {"QGr15P.RPT", "QGr15VP.RPT"}, {"QGr16P3.RPT", "QGr16VP3.RPT"},
    {"QGr17L.RPT", "QGr17VL.RPT"}, {"QGr18A.RPT", "QGr18VA.RPT"}, {"QGr19B.RPT", "QGr19B.RPT"},
    {"QGr20TF.RPT", "QGr20TF.RPT"}, {"QGr21TP.RPT", "QGr21TP.RPT"}};

// Covers only the types that have no numeric value; the constructor lets numeric fields in through
// a separate isNumeric test, so any other type is not offered for the x axis.
bool tipoAsseX(FieldType t)
{
    switch (t) {
    case FieldType::Text: case FieldType::FixedText: case FieldType::Date: case FieldType::Time:
    case FieldType::Timestamp: return true;
    default: return false;
    }
}

// The text of a formula: quoted, a quote inside doubled.
QString formula(const QString& prefisso, const QString& testo, const QString& vuoto)
{
    // vuoto is returned as it stands, so the caller must pass it already quoted, as in "' '".
    if (testo.isEmpty()) return vuoto;
    // Only testo has its quotes doubled; prefisso must not contain any. With the prefix "Asse X: "
    // and the text "Quantita' vendute" the result is 'Asse X: Quantita'' vendute', which
    // TestoFormula turns back into the plain text.
    return QLatin1Char('\'') + prefisso + QString(testo).replace(QStringLiteral("'"), QStringLiteral("''")) +
           QLatin1Char('\'');
}

// The button ids are the positions in testi, which lets the constructor fetch a button with
// g->button(0). Rows are 19 pixels apart, so callers size the box as 26 + 19 * count, for instance
// 121 for five kinds. Group and buttons belong to the box.
QButtonGroup* gruppoRadio(QGroupBox* box, const QStringList& testi, int larghezza)
{
    auto* g = new QButtonGroup(box);
    for (int i = 0; i < testi.size(); ++i) {
        auto* r = new QRadioButton(testi[i], box);
        r->setGeometry(8, 18 + i * 19, larghezza - 16, 18);
        g->addButton(r, i);
    }
    return g;
}

void pulisci(QButtonGroup* g)
{
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // for the loop and restored afterwards; without this the old choice would stay.
    g->setExclusive(false);
    for (QAbstractButton* b : g->buttons()) b->setChecked(false);
    g->setExclusive(true);
}

QString scelto(QButtonGroup* g) { return g->checkedButton() ? g->checkedButton()->text() : QString(); }

} // namespace

// The caption's position in its list is the row of the template table and the orientation is the
// column. "A linee" is at position 2 for x/y and at 6 for x/y/z, so the vertical templates are
// QGr03VL.RPT and QGr17VL.RPT.
QString ModelloGrafico(bool xyz, const QString& tipo, bool verticale)
{
    const qsizetype i = (xyz ? tipiXYZ : tipiXY).indexOf(tipo);
    if (i < 0) return QString();
    return QString::fromLatin1((xyz ? modelliXYZ : modelliXY)[i][verticale ? 1 : 0]);
}

// Builds all the controls, offers the usable fields for x and connects the commands. The answer is
// kept by reference, so it must stay alive as long as the dialog. The y list stays empty until
// SceltaX fills it.
TGraficoForm::TGraficoForm(QWidget* owner, plat::Dataset& risposta, const QString& cartellaLavoro,
                           const QString& cartellaProgramma, const QString& ditta)
    : plat::Form(owner), CartellaLavoro(cartellaLavoro), CartellaProgramma(cartellaProgramma), Ditta(ditta),
      risposta_(risposta)
{
    setObjectName(QStringLiteral("GraficoForm"));
    setCaption(QStringLiteral("Elaborazione grafici"));
    setFixedSize(520, 470);
    setCentredOnScreen(true);   // whole on the screen, wherever the window manager would put it

    auto* lx = new QLabel(QStringLiteral("Campo descrizione asse x:"), this);
    lx->setGeometry(8, 6, 225, 16);
    ComboX = new QComboBox(this);
    ComboX->setGeometry(8, 23, 225, 24);
    auto* ly = new QLabel(QStringLiteral("Campo valori asse y:"), this);
    ly->setGeometry(8, 48, 225, 16);
    ComboY = new QComboBox(this);
    ComboY->setGeometry(8, 65, 225, 24);
    ButtonCampiAggiunti = new QPushButton(QStringLiteral("&Campi valori aggiunti"), this);
    ButtonCampiAggiunti->setGeometry(280, 20, 225, 25);
    ListAggiunti = new QListWidget(this);
    ListAggiunti->setSelectionMode(QAbstractItemView::MultiSelection);
    ListAggiunti->setGeometry(280, 48, 225, 65);
    ListAggiunti->setEnabled(false);

    // Fills the member pointers passed by reference and records both widgets in normali_, the list
    // that layoutAggiunti hides while the extra columns are being picked. A control placed in that
    // area but left out of the list would remain visible behind the column list.
    const auto riga = [this](QPushButton*& b, QLineEdit*& e, const QString& testo, int y) {
        b = new QPushButton(testo, this);
        b->setGeometry(8, y, 150, 25);
        e = new QLineEdit(this);
        e->setGeometry(165, y + 1, 340, 23);
        normali_ << b << e;
    };
    riga(ButtonTitolo, EditTitolo, QStringLiteral("&Titolo grafico"), 120);
    riga(ButtonDescrX, EditDescrX, QStringLiteral("Descrizione asse &x"), 148);
    riga(ButtonDescrY, EditDescrY, QStringLiteral("Descrizione asse &y"), 176);
    riga(ButtonDescrZ, EditDescrZ, QStringLiteral("Descrizione asse &z"), 204);

    GroupXY = new QGroupBox(QStringLiteral("Tipo grafico (valori x/y)"), this);
    GroupXY->setGeometry(8, 236, 160, 26 + 19 * int(tipiXY.size()));
    TipoXY = gruppoRadio(GroupXY, tipiXY, 160);
    GroupXYZ = new QGroupBox(QStringLiteral("Tipo grafico (valori x/y/z)"), this);
    GroupXYZ->setGeometry(172, 236, 232, 26 + 19 * int(tipiXYZ.size()));
    TipoXYZ = gruppoRadio(GroupXYZ, tipiXYZ, 236);
    // Agrees with CampiAggiunti being empty at the start: this group is enabled only after extra
    // columns have been confirmed.
    GroupXYZ->setEnabled(false);
    const auto dueScelte = [this](QGroupBox*& box, const QString& titolo, int y, const QStringList& testi,
                                  QRadioButton*& prima, QRadioButton*& seconda) {
        box = new QGroupBox(titolo, this);
        box->setGeometry(407, y, 105, 26 + 19 * 2);
        QButtonGroup* g = gruppoRadio(box, testi, 105);
        prima = qobject_cast<QRadioButton*>(g->button(0));
        seconda = qobject_cast<QRadioButton*>(g->button(1));
        // Orientation and ordering therefore start with a choice (Orizzontale, Ordina), unlike the
        // chart kinds, which start with none and are checked in VisualizzaClick.
        prima->setChecked(true);
    };
    dueScelte(GroupOrientamento, QStringLiteral("Orientamento"), 236,
              {QStringLiteral("Orizzontale"), QStringLiteral("Verticale")}, RadioOrizzontale, RadioVerticale);
    dueScelte(GroupOrdinamento, QStringLiteral("Ordinamento"), 306,
              {QStringLiteral("Ordina"), QStringLiteral("Originale")}, RadioOrdina, RadioOriginale);

    ButtonVisualizza = new QPushButton(QStringLiteral("&Visualizza"), this);
    ButtonVisualizza->setGeometry(407, 400, 105, 27);
    ButtonChiudi = new QPushButton(QStringLiteral("Ch&iudi"), this);
    ButtonChiudi->setGeometry(407, 434, 105, 27);
    normali_ << GroupXY << GroupXYZ << GroupOrientamento << GroupOrdinamento << ButtonVisualizza << ButtonChiudi;
    ButtonOk = new QPushButton(QStringLiteral("OK"), this);
    ButtonOk->setGeometry(250, 240, 90, 27);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ButtonCancel->setGeometry(250, 272, 90, 27);
    ButtonOk->setVisible(false);
    ButtonCancel->setVisible(false);

    for (int i = 0; i < risposta_.fieldCount(); ++i) {
        const plat::FieldDef& d = risposta_.fieldDef(i);
        if (tipoAsseX(d.type) || risposta_.field(i)->isNumeric()) ComboX->addItem(d.name);
    }
    // Adding items to an empty combo box selects the first one; -1 makes "nothing chosen yet"
    // visible to the index tests in the commands.
    ComboX->setCurrentIndex(-1);

    const auto collega = [this](QAbstractButton* b, void (TGraficoForm::*m)()) {
        // The command runs inside EseguiProtetto, which the signal connection goes through but a
        // direct call of the method does not.
        connect(b, &QAbstractButton::clicked, this, [this, m] { EseguiProtetto(this, [this, m] { (this->*m)(); }); });
    };
    // activated fires only on a choice made by the user, so the clear and setCurrentIndex calls
    // made from code do not start these handlers again.
    connect(ComboX, &QComboBox::activated, this, [this] { EseguiProtetto(this, [this] { SceltaX(); }); });
    connect(ComboY, &QComboBox::activated, this, [this] { EseguiProtetto(this, [this] { SceltaY(); }); });
    collega(ButtonCampiAggiunti, &TGraficoForm::CampiAggiuntiClick);
    collega(ButtonOk, &TGraficoForm::OkAggiuntiClick);
    collega(ButtonCancel, &TGraficoForm::CancelAggiuntiClick);
    collega(ButtonVisualizza, &TGraficoForm::VisualizzaClick);
    collega(ButtonChiudi, &TGraficoForm::ChiudiClick);
    connect(ButtonTitolo, &QPushButton::clicked, EditTitolo, [this] { EditTitolo->setFocus(); });
    connect(ButtonDescrX, &QPushButton::clicked, EditDescrX, [this] { EditDescrX->setFocus(); });
    connect(ButtonDescrY, &QPushButton::clicked, EditDescrY, [this] { EditDescrY->setFocus(); });
    connect(ButtonDescrZ, &QPushButton::clicked, EditDescrZ, [this] { EditDescrZ->setFocus(); });
}

TGraficoForm::~TGraficoForm()
{
    // The charts stay open beside the query window and close with it.
    for (TFinestraGrafico* f : Finestre()) {
        // pos() is the frame's: the window stays where it was.
        const QPoint dove = f->pos();
        const QSize dimensione = f->size();
        const bool visibile = f->isVisible();
        // Must happen before the base destructor runs, because the windows are children of the
        // dialog and would be deleted with it. setParent also hides a window and may change its
        // geometry, which is why position, size and visibility are read before and put back after.
        f->setParent(parentWidget(), Qt::Window);
        f->resize(dimensione);
        f->move(dove);
        if (visibile) f->show();
    }
    try {
        eliminaSostituta();
    } catch (...) {
        // A numbered chart table that cannot be deleted only stays behind.
    }
}

QList<TFinestraGrafico*> TGraficoForm::Finestre() const
{
    // finestre_ holds QPointers, which become null when a window deletes itself on closing, so
    // stale entries are skipped here and are not removed from the list.
    QList<TFinestraGrafico*> r;
    for (const auto& f : finestre_)
        if (f) r << f.data();
    return r;
}

// A caption not found in the group leaves the present choice as it was. Setting the radio this way
// emits no clicked signal.
void TGraficoForm::Scegli(QButtonGroup* gruppo, const QString& testo)
{
    for (QAbstractButton* b : gruppo->buttons())
        if (b->text() == testo) b->setChecked(true);
}

// Returns to an x/y chart. SceltaX and SceltaY call it because the extra columns were picked from
// the y list without the current y, so a new x or y makes that pick outdated. The x/y kind already
// chosen is kept.
void TGraficoForm::lasciaAggiunti()
{
    CampiAggiunti.clear();
    ListAggiunti->clear();
    GroupXY->setEnabled(true);
    GroupXYZ->setEnabled(false);
    pulisci(TipoXYZ);
}

// Rebuilds the y list from the numeric fields without the one used as x. No y is chosen
// afterwards, hence the emptied y description, while the x description takes the field name and
// overwrites what was typed there.
void TGraficoForm::SceltaX()
{
    const QString x = ComboX->currentText();
    ComboY->clear();
    for (int i = 0; i < risposta_.fieldCount(); ++i) {
        if (risposta_.field(i)->isNumeric() && risposta_.fieldDef(i).name != x) ComboY->addItem(risposta_.fieldDef(i).name);
    }
    ComboY->setCurrentIndex(-1);
    lasciaAggiunti();
    EditDescrX->setText(x);
    EditDescrY->clear();
}

void TGraficoForm::SceltaY()
{
    EditDescrY->setText(ComboY->currentText());
    lasciaAggiunti();
}

// Switches between the normal layout and the picking of extra columns. While picking, the list
// moves under the y combo into the space of the hidden controls, and ComboY is locked because the
// list was built from its current index.
void TGraficoForm::layoutAggiunti(bool aggiunti)
{
    for (QWidget* w : normali_) w->setVisible(!aggiunti);
    ButtonOk->setVisible(aggiunti);
    ButtonCancel->setVisible(aggiunti);
    ComboY->setEnabled(!aggiunti);
    ListAggiunti->setEnabled(aggiunti);
    ListAggiunti->setGeometry(aggiunti ? QRect(8, 91, 225, 200) : QRect(280, 48, 225, 65));
    if (!aggiunti) ListAggiunti->setEnabled(false);
    ListAggiunti->raise();
}

void TGraficoForm::CampiAggiuntiClick()
{
    if (ComboX->currentIndex() < 0 || ComboY->currentIndex() < 0) {
        plat::showMessage(QStringLiteral("Impostare prima i Campi relativi alle coordinate X e Y"), this);
        return;
    }
    ListAggiunti->clear();
    for (int i = 0; i < ComboY->count(); ++i) {
        if (i == ComboY->currentIndex()) continue;
        // The item is created inside the list, so it already belongs to a view when setSelected is
        // called; on a free item that call would have no effect. Columns confirmed earlier appear
        // selected again.
        auto* item = new QListWidgetItem(ComboY->itemText(i), ListAggiunti);
        item->setSelected(CampiAggiunti.contains(item->text()));
    }
    layoutAggiunti(true);
}

// Takes over the selection in list order, which becomes the order of the series after y. Exactly
// one kind group ends up enabled, and the other loses its choice. Confirming with nothing selected
// leads back to an x/y chart.
void TGraficoForm::OkAggiuntiClick()
{
    CampiAggiunti.clear();
    for (int i = 0; i < ListAggiunti->count(); ++i)
        if (ListAggiunti->item(i)->isSelected()) CampiAggiunti << ListAggiunti->item(i)->text();
    const bool xyz = !CampiAggiunti.isEmpty();
    GroupXY->setEnabled(!xyz);
    GroupXYZ->setEnabled(xyz);
    pulisci(xyz ? TipoXY : TipoXYZ);
    layoutAggiunti(false);
}

// CampiAggiunti and the kind groups were not touched while picking, so only the marks in the list
// have to be put back.
void TGraficoForm::CancelAggiuntiClick()
{
    for (int i = 0; i < ListAggiunti->count(); ++i)
        ListAggiunti->item(i)->setSelected(CampiAggiunti.contains(ListAggiunti->item(i)->text()));
    layoutAggiunti(false);
}

// Leaves TabellaGrafico open for riempiTabella or throws. An existing table is reused when it is
// reported free and is open after the check; in other cases it is created with the three columns
// and opened exclusively. GraficoCreato is set only at the end, so a failure on the way does not
// set it.
void TGraficoForm::preparaTabella()
{
    TabellaGrafico.Chiudi();
    TabellaGrafico.Cartella = QDir(CartellaLavoroLocale(CartellaLavoro)).filePath(QStringLiteral("QUERY/RISPTMP/GRAFTMP"));
    TabellaGrafico.NomeTabella = QStringLiteral("GRAFTMP.DB");
    if (!QDir().mkpath(TabellaGrafico.Cartella))
        throw ErroreIO(QStringLiteral("Impossibile creare la cartella ") + TabellaGrafico.Cartella);
    QString stato;
    StatoTabellaLocale(TabellaGrafico, stato);
    if (stato != QLatin1String("Esiste Libera") || !TabellaGrafico.Aperta()) {
        if (!TabellaGrafico.Crea({QStringLiteral("Descrizione1"), QStringLiteral("Descrizione2"), QStringLiteral("Valore")}))
            throw ErroreIO(QStringLiteral("Impossibile creare la tabella ") + TabellaGrafico.Percorso());
        TabellaGrafico.Esclusiva = true;
        if (!TabellaGrafico.Apri())
            throw ErroreIO(QStringLiteral("Impossibile aprire la tabella ") + TabellaGrafico.Percorso());
    }
    GraficoCreato = true;
}

// Writes the answer in long form: one row for each answer row and each series, with the x text,
// the series name and the value. 50 answer rows with y and two extra columns give 150 rows, which
// TMotoreGrafici::Avvia gathers again by category and series.
void TGraficoForm::riempiTabella()
{
    const int corrente = risposta_.recNo();
    QList<QStringList> righe;
    // Puts the answer back on its starting row on every way out, exceptions included, as the loops
    // below move through the whole dataset. It is set up before the first move, and the active
    // test avoids moving a closed dataset.
    struct Ripristina {
        plat::Dataset& d;
        int r;
        ~Ripristina()
        {
            if (r >= 0 && d.active()) d.moveTo(r);
        }
    } ripristina{risposta_, corrente};

    risposta_.last();
    const int totale = risposta_.recordCount();
    // The engine sorts categories as text, so the row numbers are padded with zeros: "09." comes
    // before "10.", whereas "9." would come after it. 99 rows need two digits, 100 need three.
    const int cifre = totale <= 99 ? 2 : totale <= 999 ? 3 : 4;
    const bool originale = RadioOriginale->isChecked();
    plat::Field& x = risposta_.fieldByName(ComboX->currentText());
    QStringList serie{ComboY->currentText()};
    serie << CampiAggiunti;
    for (const QString& nome : serie) {
        plat::Field& v = risposta_.fieldByName(nome);
        // The count restarts for each series, so one answer row gets the same number in all of
        // them and its values meet in one category.
        int n = 0;
        for (risposta_.first(); !risposta_.eof(); risposta_.next()) {
            QString d1 = x.isNull() ? QString() : x.asString();
            // In the original ordering the third of 120 rows with "Milano" becomes "003.Milano".
            // The number also keeps rows with equal x apart; without it the engine adds their
            // values together.
            if (originale) d1 = QStringLiteral("%1.").arg(++n, cifre, 10, QLatin1Char('0')) + d1;
            // The cut to 20 characters includes the number, so "003." leaves 16 for the text. 17
            // significant digits bring a double back unchanged, and a null value is written as
            // empty text, which the engine reads as 0.
            righe.append({d1.left(20), nome.left(20),
                          v.isNull() ? QString() : QString::number(v.asFloat(), 'g', 17)});
        }
    }
    if (!TabellaGrafico.Scrivi({QStringLiteral("Descrizione1"), QStringLiteral("Descrizione2"), QStringLiteral("Valore")},
                               righe))
        throw ErroreIO(QStringLiteral("Impossibile scrivere la tabella ") + TabellaGrafico.Percorso());
}

// Works from the closed table and the present state of the controls. The job number is needed only
// during this call, and a failed ApriLavoro ends it with a message before any window exists.
void TGraficoForm::mostra()
{
    const bool xyz = GroupXYZ->isEnabled();
    const QString modello = ModelloGrafico(xyz, scelto(xyz ? TipoXYZ : TipoXY), RadioVerticale->isChecked());
    const int lavoro = motore_.ApriLavoro(QDir(CartellaProgramma).filePath(QStringLiteral("report/") + modello));
    if (lavoro == 0) {
        plat::showMessage(QStringLiteral("ATTENZIONE: directory bin errata o CRW non inizializzato"), this);
        return;
    }
    motore_.ImpostaTabella(lavoro, TabellaGrafico.Percorso());
    motore_.ImpostaFormula(lavoro, QStringLiteral("Titolo"), formula(QString(), EditTitolo->text(), QStringLiteral("'Senza titolo '")));
    motore_.ImpostaFormula(lavoro, QStringLiteral("DescrizioneX"), formula(QStringLiteral("Asse X: "), EditDescrX->text(), QStringLiteral("' '")));
    motore_.ImpostaFormula(lavoro, QStringLiteral("DescrizioneY"), formula(QStringLiteral("Asse Y: "), EditDescrY->text(), QStringLiteral("' '")));
    motore_.ImpostaFormula(lavoro, QStringLiteral("DescrizioneZ"), formula(QStringLiteral("Asse Z: "), EditDescrZ->text(), QStringLiteral("' '")));
    motore_.UscitaSuFinestra(lavoro, QStringLiteral("STAMPA GRAFICO"), 80, 100, 550, 350);
    // The chart stands in front of this dialog and takes input while it is
    // open; the dialog hands it on to its query window when it goes.
    TFinestraGrafico* f = motore_.Avvia(lavoro, this);
    // Closed before the result is tested, so the job is also removed when Avvia returns null.
    motore_.ChiudiLavoro(lavoro);
    if (!f) throw ErroreIO(QStringLiteral("Impossibile leggere la tabella ") + TabellaGrafico.Percorso());
    finestre_ << f;
}

// Both checks come before any work on the table, so a refused request leaves the previous table as
// it was.
void TGraficoForm::VisualizzaClick()
{
    if (ComboX->currentIndex() < 0 || ComboY->currentIndex() < 0) {
        plat::showMessage(QStringLiteral("Dati non sufficienti per la creazione del grafico!\rVerificare e correggere"), this);
        return;
    }
    QButtonGroup* tipi = GroupXYZ->isEnabled() ? TipoXYZ : TipoXY;
    if (!tipi->checkedButton()) {
        plat::showMessage(QStringLiteral("Selezionare il tipo grafico da visualizzare!"), this);
        return;
    }
    preparaTabella();
    try {
        riempiTabella();
    } catch (...) {
        // The table is closed on failure too, and the error then passes on to the caller.
        TabellaGrafico.Chiudi();
        throw;
    }
    // The engine reads the file by path through a table object of its own, so the exclusive one
    // used for writing has to be closed first.
    TabellaGrafico.Chiudi();
    mostra();
}

// Does nothing until preparaTabella has set GraficoCreato. Both ChiudiClick and the destructor
// call it, and the flag stays set while the table is still named GRAFTMP.DB, in which case the
// second call repeats the same steps.
void TGraficoForm::eliminaSostituta()
{
    if (GraficoCreato) {
        TabellaGrafico.Chiudi();
        EliminaTabellaLocale(TabellaGrafico, QStringLiteral("GRAFTMP.DB"));
        GraficoCreato = TabellaGrafico.NomeTabella == QLatin1String("GRAFTMP.DB");
    }
}

// The table is dealt with first, so an exception there leaves the dialog open. The modal result
// ends a modal run; a dialog shown without one needs the explicit close.
void TGraficoForm::ChiudiClick()
{
    eliminaSostituta();
    setModalResult(plat::mrCancel);
    if (!isModal()) close();
}

// The query window's "&Grafico": the chart dialog on the answer, in the
// window's font; the answer's current row is kept.
void TIBLQueryForm::ButtonGraficoClick()
{
    // The dialog lives only for this call. Its destructor runs on return and hands over the chart
    // windows that are still open.
    TGraficoForm dlg(this, TabRispTmp, WorkDir, BinDir, Company);
    dlg.setFont(font());
    dialogoAperto_ = true;
    dlg.showModal();
    dialogoAperto_ = false;
}

} // namespace warf
