/*
 * Lets the user decide which fields of the query's tables belong to the definition, then rewrites
 * the definition rows to match. The dialog has two steps sharing two work tables: TabCVTmp1 lists
 * the tables, and once some are marked MostraCampiClick freezes that list and riempiCampi loads
 * their fields into TabCVTmp2 with their present states. On acceptance tabelle() turns both into
 * plain structures, RicostruisciDaScelta computes the new rows from them and the old ones, and
 * ScriviRighe stores the result. The definition is written at that last point alone, so leaving by
 * the other buttons keeps its rows.
 */
#include "query/dialoghi/CampiVisibili.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/db/Table.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Messages.h"
#include "query/comandi/ComandiQuery.h"

namespace warf {

namespace {

// Both work tables use this column name, so ModelloScelta and commuta can serve either one. In the
// table list it holds 0 or 1, in the field list one of the sc states.
const QString kSelezione = QStringLiteral("Selezione");

// A grid over a choice table, each row drawn in the colour of its state.
class ModelloScelta : public plat::DatasetModel {
public:
    ModelloScelta(plat::Dataset* ds, bool campi, QObject* parent)
        : plat::DatasetModel(ds, parent), campi_(campi) {}
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (role != Qt::BackgroundRole || !dataset()) return plat::DatasetModel::data(i, role);
        const int s = dataset()->rowValue(i.row(), dataset()->fieldIndex(kSelezione)).toInt();
        // Chosen rows take the desktop colour.
        const QColor scelto = QGuiApplication::palette().color(QPalette::Highlight).lighter(160);
        // The table list has just two states, so it needs no further cases; the four states of the
        // field list go on to the switch.
        if (!campi_) return s == 1 ? QVariant(scelto) : QVariant();
        switch (s) {
        case scIntestazione: return QColor(Qt::red);
        case scNellaQuery: return QColor(0, 255, 0);   // lime
        case scScelto: return scelto;
        default: return QVariant();
        }
    }
private:
    bool campi_;
};

// A RIGHT JOIN header starts a section too, although the dialog does not offer that table.
// Otherwise its rows would count as part of the section before and be lost when that one is
// rebuilt.
bool intestazioneJoin(int mostra) { return mostra == mqLeftJoin || mostra == mqRightJoin; }

// The rows of a section of the definition (the main table: up to the first
// join header; a join: its header, links and fields up to the next header).
struct Sezione {
    int primo, fine;   // [primo, fine)
};

// A join header closes the running section and opens the next; the last one is closed after the
// loop. Seven rows with join headers at indexes 3 and 5 give [0,3), [3,5) and [5,7). No rows at
// all still give one section, [0,0), so the main table's chosen fields can be added to an empty
// definition.
std::vector<Sezione> sezioni(const std::vector<TRigaQuery>& righe)
{
    std::vector<Sezione> s;
    int inizio = 0;
    for (int i = 0; i < int(righe.size()); ++i)
        if (intestazioneJoin(righe[size_t(i)].Mostra)) {
            s.push_back({inizio, i});
            inizio = i;
        }
    s.push_back({inizio, int(righe.size())});
    return s;
}

// Link rows are passed over even if their name matches, as they describe the join and not a field
// of the query. The comparison is exact, case included. The result points into righe, so it is
// valid only while that vector stays unchanged; null means no match.
const TRigaQuery* rigaDiCampo(const std::vector<TRigaQuery>& righe, const QString& nome)
{
    for (const TRigaQuery& r : righe)
        if (r.Mostra != mqLink && ERigaCampo(r.Mostra) && r.Nome == nome) return &r;
    return nullptr;
}

// A join header reads like "ORDINI = B": the text before the first separator, here "ORDINI", is
// the table name. Without a separator the whole text is returned.
QString nomeTabellaJoin(const QString& intestazione)
{
    const int p = intestazione.indexOf(QStringLiteral(" = "));
    return p < 0 ? intestazione : intestazione.left(p);
}

} // namespace

int StatoCampoScelta(const std::vector<TRigaQuery>& righe, const QString& nome)
{
    const TRigaQuery* r = rigaDiCampo(righe, nome);
    if (!r) return scNonPresente;
    // A hidden row that carries a condition counts as scNellaQuery as well. The toggles touch only
    // states 0 and 1, so its condition cannot be lost by deselecting the field in the dialog.
    return ERigaMostrata(r->Mostra) || !r->Condizione.isEmpty() ? scNellaQuery : scScelto;
}

std::vector<TRigaQuery> RicostruisciDaScelta(const std::vector<TRigaQuery>& righe,
                                            const std::vector<TTabellaScelta>& tabelle)
{
    std::vector<TRigaQuery> out;
    // The row comes in by value, so the new number is set on a copy and righe stays intact. With
    // four rows already in out the next one becomes 5, whatever its number was.
    auto aggiungi = [&](TRigaQuery r) {
        r.Numero = int(out.size()) + 1;
        out.push_back(std::move(r));
    };
    auto campiScelti = [&](const TTabellaScelta& t) {
        for (const auto& [nome, stato] : t.Campi) {
            if (stato == scScelto) {
                aggiungi({0, nome, mqNascosto, QString()});
            } else if (stato == scNellaQuery) {
                // The existing row is copied to keep its kind and condition. A field in state 0
                // matches neither branch and so drops out of the definition.
                if (const TRigaQuery* r = rigaDiCampo(righe, nome)) aggiungi(*r);
            }
        }
    };
    auto scelta = [&](const QString& lettera, bool principale) -> const TTabellaScelta* {
        for (const TTabellaScelta& t : tabelle)
            if (principale ? t.Lettera.isEmpty() : t.Lettera == lettera) return &t;
        return nullptr;
    };
    for (const Sezione& s : sezioni(righe)) {
        const bool principale = s.primo == 0 && (righe.empty() || !intestazioneJoin(righe.front().Mostra));
        const TRigaQuery* h = principale ? nullptr : &righe[size_t(s.primo)];
        // The letter is the last character of the header, so "ORDINI = B" looks up B. A RIGHT JOIN
        // gets null and takes the copying branch below.
        const TTabellaScelta* t =
            principale ? scelta(QString(), true)
                       : (h->Mostra == mqLeftJoin ? scelta(h->Nome.right(1), false) : nullptr);
        if (!t || !t->Scelta) {
            for (int i = s.primo; i < s.fine; ++i) aggiungi(righe[size_t(i)]);
            continue;
        }
        int i = s.primo;
        if (!principale) {
            aggiungi(righe[size_t(i++)]);
            for (; i < s.fine && righe[size_t(i)].Mostra == mqLink; ++i) aggiungi(righe[size_t(i)]);
        }
        // The fields come out in the order of t.Campi, which riempiCampi fills in the table's own
        // field order, so a rebuilt section need not keep the row order it had.
        campiScelti(*t);
    }
    return out;
}

// ---------------------------------------------------------------- dialog

TIBCamVisForm::TIBCamVisForm(QWidget* owner, const QString& ditta, plat::Table& tabella, plat::MemTable& definizione)
    : plat::Dialog(owner), tabella_(tabella), definizione_(definizione)
{
    setObjectName(QStringLiteral("TIBCamVisForm"));
    setCaption(QStringLiteral("Elaborazione Campi Visibili - Ditta: ") + ditta);
    setFont(QFont(QStringLiteral("Tahoma")));

    // A table name is at most 31 characters, a qualified field 33: the
    // lists hold them whole.
    TabCVTmp1.addField(QStringLiteral("NomeTabella"), plat::FieldType::Text, 31);
    // Other methods read these columns with rowValue by index: 0 name, 2 letter, 3 Selezione. A
    // column inserted before the last one would shift them.
    TabCVTmp1.addField(QStringLiteral("PercorsoTabella"), plat::FieldType::Text, 255);
    TabCVTmp1.addField(QStringLiteral("Lettera"), plat::FieldType::Text, 1);
    TabCVTmp1.addField(kSelezione, plat::FieldType::SmallInt);
    TabCVTmp1.open();
    TabCVTmp1.fieldByName(QStringLiteral("PercorsoTabella")).visible = false;
    TabCVTmp1.fieldByName(QStringLiteral("Lettera")).displayLabel = QStringLiteral("L");
    TabCVTmp1.fieldByName(QStringLiteral("Lettera")).displayWidth = 1;
    TabCVTmp1.fieldByName(kSelezione).displayLabel = QStringLiteral("S");
    TabCVTmp1.fieldByName(kSelezione).displayWidth = 1;
    // Forty characters also hold the heading of a joined table: 31 for the name plus 4 for the
    // separator and letter make 35. tabelle() reads these columns by index, 0 name and 1 state.
    TabCVTmp2.addField(QStringLiteral("NomeCampo"), plat::FieldType::Text, 40);
    TabCVTmp2.addField(kSelezione, plat::FieldType::SmallInt);
    TabCVTmp2.open();
    TabCVTmp2.fieldByName(kSelezione).displayLabel = QStringLiteral("S");
    // The rebuilt rows keep the window's lengths: names and conditions whole.
    TIBFQuerForm::DefinisciTabIntTmp(TabIntTmp2);
    TabIntTmp2.open();

    auto aggiungiTabella = [this](const QString& nome, const QString& lettera) {
        TabCVTmp1.append();
        TabCVTmp1.fieldByName(QStringLiteral("NomeTabella")).setValue(nome);
        TabCVTmp1.fieldByName(QStringLiteral("Lettera")).setValue(lettera);
        TabCVTmp1.fieldByName(kSelezione).setValue(0);
        TabCVTmp1.post();
    };
    aggiungiTabella(tabella_.tableName(), QString());
    // Five characters is the shortest complete header, as in "X = B": one for the name, three for
    // the separator, one for the letter.
    for (const TRigaQuery& r : LeggiRighe(definizione_))
        if (r.Mostra == mqLeftJoin && r.Nome.size() >= 5) aggiungiTabella(nomeTabellaJoin(r.Nome), r.Nome.right(1));
    TabCVTmp1.first();

    auto* l = new QVBoxLayout(this);
    auto griglia = [this](plat::MemTable& t, bool campi, plat::DatasetModel*& m, const char* nome) {
        auto* g = new QTableView(this);
        g->setObjectName(QString::fromLatin1(nome));
        m = new ModelloScelta(&t, campi, g);
        plat::bindTableView(g, m);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->horizontalHeader()->setStretchLastSection(false);
        g->verticalHeader()->setVisible(false);
        return g;
    };
    GridTabelle = griglia(TabCVTmp1, false, modelloTabelle_, "GridTabelle");
    GridTabelle->setColumnWidth(0, 150);
    GridTabelle->setColumnWidth(1, 24);
    GridTabelle->setColumnWidth(2, 24);
    l->addWidget(GridTabelle);
    auto* b1 = new QHBoxLayout;
    ButtonMostraCampi = new QPushButton(QStringLiteral("&Mostra campi"), this);
    ButtonMostraCampi->setObjectName(QStringLiteral("ButtonMostraCampi"));
    ButtonChiudi = new QPushButton(QStringLiteral("Ch&iudi"), this);
    ButtonChiudi->setObjectName(QStringLiteral("ButtonChiudi"));
    b1->addWidget(ButtonMostraCampi);
    b1->addWidget(ButtonChiudi);
    l->addLayout(b1);

    LabelCampi = new QLabel(QStringLiteral("CAMPI TABELLE SELEZIONATE:"), this);
    l->addWidget(LabelCampi);
    GridCampi = griglia(TabCVTmp2, true, modelloCampi_, "GridCampi");
    GridCampi->setColumnWidth(0, 260);
    GridCampi->setColumnWidth(1, 24);
    l->addWidget(GridCampi, 1);
    auto* b2 = new QHBoxLayout;
    auto tasto = [this, b2](const QString& t, const char* nome) {
        auto* b = new QPushButton(t, this);
        b->setObjectName(QString::fromLatin1(nome));
        b2->addWidget(b);
        return b;
    };
    ButtonTuttoVisibile = tasto(QStringLiteral("Rendi tutto vis."), "ButtonTuttoVisibile");
    ButtonTuttoInvisibile = tasto(QStringLiteral("Rendi tutto invis."), "ButtonTuttoInvisibile");
    ButtonAggiorna = tasto(QStringLiteral("Aggiorna e chiudi"), "ButtonAggiorna");
    ButtonAnnulla = tasto(QStringLiteral("Annulla e chiudi"), "ButtonAnnulla");
    l->addLayout(b2);
    for (QWidget* w : std::initializer_list<QWidget*>{LabelCampi, GridCampi, ButtonTuttoVisibile, ButtonTuttoInvisibile,
                                                      ButtonAggiorna, ButtonAnnulla})
        w->setVisible(false);

    // Wraps a handler into a slot without parameters, so one helper fits both clicked and
    // doubleClicked, whose arguments are dropped.
    auto protetto = [this](auto f) { return [this, f] { EseguiProtetto(this, f); }; };
    connect(ButtonMostraCampi, &QPushButton::clicked, this, protetto([this] { MostraCampiClick(); }));
    connect(ButtonTuttoVisibile, &QPushButton::clicked, this, protetto([this] { RendiTuttoVisibile(); }));
    connect(ButtonTuttoInvisibile, &QPushButton::clicked, this, protetto([this] { RendiTuttoInvisibile(); }));
    connect(ButtonAggiorna, &QPushButton::clicked, this, protetto([this] { AggiornaEChiudi(); }));
    setButtonModalResult(ButtonChiudi, plat::mrCancel);
    setButtonModalResult(ButtonAnnulla, plat::mrCancel);
    connect(GridTabelle, &QTableView::doubleClicked, this, protetto([this] { CommutaTabella(); }));
    connect(GridCampi, &QTableView::doubleClicked, this, protetto([this] { CommutaCampo(); }));
    setKeyPreview(true);
    resize(250, 300);
    setCentredOnScreen(true);
}

TIBCamVisForm::~TIBCamVisForm() = default;

bool TIBCamVisForm::keyPressed(QKeyEvent* e)
{
    if (e->key() != Qt::Key_F3 || e->modifiers() != Qt::NoModifier) return false;
    EseguiProtetto(this, [this] {
        if (campiMostrati_) CommutaCampo();
        else CommutaTabella();
    });
    return true;
}

// Flips the current row between two states and leaves a row in any third state alone. Called with
// 0 and 1 on the field list, it does nothing on a heading (9) or on a field already in the query
// (2).
void TIBCamVisForm::commuta(plat::MemTable& t, int da, int a)
{
    if (t.isEmpty()) return;
    const int s = t.fieldByName(kSelezione).asInteger();
    if (s != da && s != a) return;
    t.edit();
    t.fieldByName(kSelezione).setValue(s == da ? a : da);
    t.post();
}

void TIBCamVisForm::CommutaTabella()
{
    if (campiMostrati_) return;   // the table list is frozen once the fields show
    commuta(TabCVTmp1, 0, 1);
}

void TIBCamVisForm::CommutaCampo()
{
    if (campiMostrati_) commuta(TabCVTmp2, scNonPresente, scScelto);
}

// The pass moves the cursor through the whole table, so the row that was current is remembered and
// restored at the end. Only rows exactly in state da change, which keeps headings and scNellaQuery
// fields out of both bulk commands.
void TIBCamVisForm::tuttiDa(int da, int a)
{
    const int riga = TabCVTmp2.recNo();
    for (TabCVTmp2.first(); !TabCVTmp2.eof(); TabCVTmp2.next()) {
        if (TabCVTmp2.fieldByName(kSelezione).asInteger() != da) continue;
        TabCVTmp2.edit();
        TabCVTmp2.fieldByName(kSelezione).setValue(a);
        TabCVTmp2.post();
    }
    if (riga >= 0) TabCVTmp2.moveTo(riga);
}

void TIBCamVisForm::RendiTuttoVisibile() { tuttiDa(scNonPresente, scScelto); }
void TIBCamVisForm::RendiTuttoInvisibile() { tuttiDa(scScelto, scNonPresente); }

void TIBCamVisForm::MostraCampiClick()
{
    bool una = false;
    for (int r = 0; r < TabCVTmp1.recordCount(); ++r) una = una || TabCVTmp1.rowValue(r, 3).toInt() == 1;
    if (!una) {
        plat::messageDlg(QStringLiteral("Selezionare almeno una tabella per proseguire"), plat::MsgType::Warning,
                         plat::mbOK, 0, this);
        return;
    }
    // Nothing sets this back to false, so there is no return to the table step. The frozen list
    // stays in agreement with the fields loaded below, which tabelle() later matches against it.
    campiMostrati_ = true;
    resize(640, 480);
    centreOnScreen();
    ButtonMostraCampi->setVisible(false);
    ButtonChiudi->setVisible(false);
    GridTabelle->setEnabled(false);
    GridTabelle->setMaximumHeight(110);
    for (QWidget* w : std::initializer_list<QWidget*>{LabelCampi, GridCampi, ButtonTuttoVisibile, ButtonTuttoInvisibile,
                                                      ButtonAggiorna, ButtonAnnulla})
        w->setVisible(true);
    riempiCampi();
}

// Writes a heading row for each chosen table and then its fields. tabelle() depends on that order,
// because a field row does not say which table it belongs to.
void TIBCamVisForm::riempiCampi()
{
    const std::vector<TRigaQuery> righe = LeggiRighe(definizione_);
    TabCVTmp2.emptyTable();
    auto riga = [this](const QString& nome, int stato) {
        TabCVTmp2.append();
        TabCVTmp2.fieldByName(QStringLiteral("NomeCampo")).setValue(nome);
        TabCVTmp2.fieldByName(kSelezione).setValue(stato);
        TabCVTmp2.post();
    };
    for (int r = 0; r < TabCVTmp1.recordCount(); ++r) {
        if (TabCVTmp1.rowValue(r, 3).toInt() != 1) continue;
        const QString nome = TabCVTmp1.rowValue(r, 0).toString();
        const QString lettera = TabCVTmp1.rowValue(r, 2).toString();
        QStringList campi;
        if (lettera.isEmpty()) {
            if (!tabella_.active()) tabella_.open();
            campi = tabella_.fieldNames();
            riga(nome, scIntestazione);
        } else {
            // A joined table is opened just to learn its field names, in the main table's database
            // and transaction, and closed at once.
            plat::Table t(tabella_.database(), tabella_.transaction());
            t.setTableName(nome);
            t.open();
            campi = t.fieldNames();
            t.close();
            riga(nome + QStringLiteral(" = ") + lettera, scIntestazione);
        }
        for (const QString& c : campi) {
            const QString n = lettera.isEmpty() ? c : lettera + QLatin1Char('.') + c;
            riga(n, StatoCampoScelta(righe, n));
        }
    }
    TabCVTmp2.first();
}

std::vector<TTabellaScelta> TIBCamVisForm::tabelle() const
{
    std::vector<TTabellaScelta> out;
    for (int r = 0; r < TabCVTmp1.recordCount(); ++r) {
        TTabellaScelta t;
        t.Nome = TabCVTmp1.rowValue(r, 0).toString();
        t.Lettera = TabCVTmp1.rowValue(r, 2).toString();
        t.Scelta = TabCVTmp1.rowValue(r, 3).toInt() == 1;
        out.push_back(t);
    }
    // The fields follow their table's heading in TabCVTmp2.
    int corrente = -1;
    // corrente is the index in out of the table whose fields are being read. The rows "CLIENTI"
    // (9), "CODICE" (2), "ORDINI = B" (9), "B.NUMERO" (1) put CODICE under the first table and
    // B.NUMERO under the second. Rows after a heading that matches no chosen table are ignored.
    for (int r = 0; r < TabCVTmp2.recordCount(); ++r) {
        const QString nome = TabCVTmp2.rowValue(r, 0).toString();
        const int stato = TabCVTmp2.rowValue(r, 1).toInt();
        if (stato == scIntestazione) {
            corrente = -1;
            for (size_t i = 0; i < out.size(); ++i) {
                // This text must be built exactly as riempiCampi builds the heading. The letter
                // keeps a table joined to itself apart: "CLIENTI" and "CLIENTI = B" differ.
                const QString h = out[i].Lettera.isEmpty() ? out[i].Nome : out[i].Nome + QStringLiteral(" = ") + out[i].Lettera;
                if (out[i].Scelta && h == nome) { corrente = int(i); break; }
            }
            continue;
        }
        if (corrente >= 0) out[size_t(corrente)].Campi.push_back({nome, stato});
    }
    return out;
}

void TIBCamVisForm::AggiornaEChiudi()
{
    // The new rows are complete before the definition is touched, because the rebuild still reads
    // the old ones.
    const std::vector<TRigaQuery> nuove = RicostruisciDaScelta(LeggiRighe(definizione_), tabelle());
    TabIntTmp2.emptyTable();
    for (const TRigaQuery& r : nuove) {
        TabIntTmp2.append();
        TabIntTmp2.fieldByName(QStringLiteral("Numero")).setValue(r.Numero);
        TabIntTmp2.fieldByName(QStringLiteral("Nome")).setValue(r.Nome);
        TabIntTmp2.fieldByName(QStringLiteral("Mostra")).setValue(r.Mostra);
        TabIntTmp2.fieldByName(QStringLiteral("Condizione")).setValue(r.Condizione);
        TabIntTmp2.post();
    }
    ScriviRighe(definizione_, LeggiRighe(TabIntTmp2));
    // Set last, so an exception during the write does not end the dialog with mrOk.
    setModalResult(plat::mrOk);
}

} // namespace warf
