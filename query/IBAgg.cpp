/*
 * Lets the user join one more table to a query whose definition is kept as rows. Choosing a name
 * in the list dialog leads to ImpostaTabella(), which opens the table and prepares two in-memory
 * tables: the links between the two sides and the fields to carry over. The link and field
 * controls change just those two tables. RiportaClick() checks them and appends a join header, its
 * links and its fields to the definition, in that order, because CostruisciSelect() reads the rows
 * by position. Leaving the dialog before that step keeps the definition as it was.
 */
#include "query/IBAgg.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "framework/db/StrutturaDB.h"
#include "platform/db/Database.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Messages.h"
#include "query/IBFQuer.h"

namespace warf {

// ---------------------------------------------------------------- table list

TListTabForm::TListTabForm(QWidget* owner, plat::Database& database) : plat::Dialog(owner)
{
    setObjectName(QStringLiteral("TListTabForm"));
    setCaption(QStringLiteral("ListTabForm"));
    auto* l = new QVBoxLayout(this);
    ListaTabelle = new QListWidget(this);
    ListaTabelle->setObjectName(QStringLiteral("ListaTabelle"));
    QStringList tabelle;
    // The names are read once, when the dialog is built; TabellaClick() builds a new dialog at
    // each click, so a table created in the meantime shows up the next time.
    ElencoTabelle(tabelle, database);
    ListaTabelle->addItems(tabelle);
    l->addWidget(ListaTabelle);
    auto* b = new QHBoxLayout;
    auto* apri = new QPushButton(QStringLiteral("Apri"), this);
    apri->setDefault(true);   // Enter opens the current table
    auto* annulla = new QPushButton(QStringLiteral("Annulla"), this);
    b->addStretch();
    b->addWidget(apri);
    b->addWidget(annulla);
    l->addLayout(b);
    setButtonModalResult(apri, plat::mrOk);
    setButtonModalResult(annulla, plat::mrCancel);
    // A double click closes with the same result as Apri, so the caller has a single outcome to
    // test.
    connect(ListaTabelle, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
}

// Gives an empty string when no row is current, for instance in an archive without tables.
// TabellaClick() tests for it even after mrOk, since Enter can confirm the dialog with nothing
// selected.
QString TListTabForm::Scelta() const { return ListaTabelle->currentItem() ? ListaTabelle->currentItem()->text() : QString(); }

// ---------------------------------------------------------------- join dialog

template <class F> void TIBAggForm::protetto(F&& f) { EseguiProtetto(this, f); }

// The definition and the main table are held by reference, so both must outlive the dialog. The
// table to join shares the main table's database and transaction, and so is read in the same
// context as the main one.
TIBAggForm::TIBAggForm(QWidget* owner, plat::MemTable& definizione, plat::Table& tabella, const QString&,
                       const QString&, const QString&, const QString& ditta)
    : plat::Dialog(owner), TabDaCollegare(tabella.database(), tabella.transaction()), def_(definizione),
      tabella_(tabella)
{
    setObjectName(QStringLiteral("TIBAggForm"));
    setCaption(QStringLiteral("Aggiungi tabella - Ditta: ") + ditta);
    setKeyPreview(true);
    // The order of these columns matters: RiportaClick() reads both tables by position, with the
    // query's field at 0 and the joined table's field at 1 here, and the name at 0 and the mark at
    // 1 in TabQuTmp2.
    TabQuTmp1.addField(QStringLiteral("NomeCampo1"), plat::FieldType::Text, 27);
    TabQuTmp1.addField(QStringLiteral("NomeCampo2"), plat::FieldType::Text, 27);
    TabQuTmp1.open();
    TabQuTmp2.addField(QStringLiteral("NomeCampo"), plat::FieldType::Text, 40);
    TabQuTmp2.addField(QStringLiteral("Mostra"), plat::FieldType::SmallInt);
    TabQuTmp2.open();

    auto* l = new QVBoxLayout(this);
    auto* riga = new QHBoxLayout;
    ButtonTabella = new QPushButton(QStringLiteral("Tabella da aggiungere"), this);
    ButtonTabella->setObjectName(QStringLiteral("ButtonTabella"));
    EditTabella = new QLineEdit(this);
    EditTabella->setObjectName(QStringLiteral("EditTabella"));
    EditTabella->setReadOnly(true);
    EditPercorso = new QLineEdit(this);
    EditPercorso->setObjectName(QStringLiteral("EditPercorso"));
    EditPercorso->setReadOnly(true);
    riga->addWidget(ButtonTabella);
    riga->addWidget(EditTabella);
    riga->addWidget(EditPercorso);
    l->addLayout(riga);

    PanelJoin = new QGroupBox(QStringLiteral("Impostazione Join"), this);
    auto* lj = new QVBoxLayout(PanelJoin);
    auto* combo = new QHBoxLayout;
    auto* c1 = new QVBoxLayout;
    c1->addWidget(new QLabel(QStringLiteral("Campi tabella principale"), PanelJoin));
    ComboPrincipale = new QComboBox(PanelJoin);
    ComboPrincipale->setObjectName(QStringLiteral("ComboPrincipale"));
    c1->addWidget(ComboPrincipale);
    auto* c2 = new QVBoxLayout;
    c2->addWidget(new QLabel(QStringLiteral("Campi tabella collegata"), PanelJoin));
    ComboCollegata = new QComboBox(PanelJoin);
    ComboCollegata->setObjectName(QStringLiteral("ComboCollegata"));
    c2->addWidget(ComboCollegata);
    combo->addLayout(c1);
    combo->addLayout(c2);
    ButtonAggiungiLink = new QPushButton(QStringLiteral("Aggiungi alla tabella"), PanelJoin);
    ButtonAggiungiLink->setObjectName(QStringLiteral("ButtonAggiungiLink"));
    combo->addWidget(ButtonAggiungiLink, 0, Qt::AlignBottom);
    lj->addLayout(combo);
    GridLink = new QTableView(PanelJoin);
    GridLink->setObjectName(QStringLiteral("GridLink"));
    modelloLink_ = new plat::DatasetModel(&TabQuTmp1, GridLink);
    plat::bindTableView(GridLink, modelloLink_);
    GridLink->horizontalHeader()->setStretchLastSection(true);
    lj->addWidget(GridLink);
    lj->addWidget(new QLabel(QStringLiteral("Campi da riportare:"), PanelJoin));
    GridCampi = new QTableView(PanelJoin);
    GridCampi->setObjectName(QStringLiteral("GridCampi"));
    modelloCampi_ = new plat::DatasetModel(&TabQuTmp2, GridCampi);
    plat::bindTableView(GridCampi, modelloCampi_);
    GridCampi->horizontalHeader()->setStretchLastSection(true);
    lj->addWidget(GridCampi);
    auto* sel = new QHBoxLayout;
    ButtonSelTutto = new QPushButton(QStringLiteral("&Seleziona Tutto"), PanelJoin);
    ButtonDeselTutto = new QPushButton(QStringLiteral("&Deseleziona Tutto"), PanelJoin);
    sel->addWidget(ButtonSelTutto);
    sel->addWidget(ButtonDeselTutto);
    lj->addLayout(sel);
    auto* modo = new QGroupBox(QStringLiteral("Modalità Join"), PanelJoin);
    auto* lm = new QHBoxLayout(modo);
    RadioLeft = new QRadioButton(QStringLiteral("Left"), modo);
    RadioRight = new QRadioButton(QStringLiteral("Right (con buchi)"), modo);
    RadioLeftCondizioni = new QRadioButton(QStringLiteral("Left (con condizioni prima)"), modo);
    // The three radio buttons share one parent, which makes them exclusive; checking one here
    // means a join mode is in force from the start.
    RadioLeft->setChecked(true);
    lm->addWidget(RadioLeft);
    lm->addWidget(RadioRight);
    lm->addWidget(RadioLeftCondizioni);
    lj->addWidget(modo);
    auto* nota = new QLabel(QStringLiteral("Nota: nel terzo caso le condizioni prima possono filtrare vari record in "
                                           "tabella2, aumentando il numero buchi finale sui campi provenienti da tabella2"),
                            PanelJoin);
    nota->setWordWrap(true);
    lj->addWidget(nota);
    auto* br = new QHBoxLayout;
    ButtonAnnulla = new QPushButton(QStringLiteral("&Annulla"), PanelJoin);
    ButtonRiporta = new QPushButton(QStringLiteral("&Riporta"), PanelJoin);
    br->addStretch();
    br->addWidget(ButtonAnnulla);
    br->addWidget(ButtonRiporta);
    lj->addLayout(br);
    l->addWidget(PanelJoin);
    ButtonChiudi = new QPushButton(QStringLiteral("Ch&iudi"), this);
    ButtonChiudi->setObjectName(QStringLiteral("ButtonChiudi"));
    l->addWidget(ButtonChiudi, 0, Qt::AlignRight);

    // Fields of tables joined earlier are offered too, under their alias, such as "A.CODICE". A
    // link can therefore hang the new table on an earlier joined one instead of the main table.
    // Headers and link rows are left out, as they are not columns.
    for (const TRigaQuery& r : LeggiRighe(def_))
        if (r.Mostra == mqNascosto || r.Mostra == mqMostrato) ComboPrincipale->addItem(r.Nome);

    // Slots go through protetto() because an exception must not leave a slot and enter the Qt
    // event loop.
    connect(ButtonTabella, &QPushButton::clicked, this, [this] { protetto([this] { TabellaClick(); }); });
    connect(ButtonAggiungiLink, &QPushButton::clicked, this, [this] { protetto([this] { AggiungiLinkClick(); }); });
    connect(ButtonSelTutto, &QPushButton::clicked, this, [this] { protetto([this] { SelezionaTutto(1); }); });
    connect(ButtonDeselTutto, &QPushButton::clicked, this, [this] { protetto([this] { SelezionaTutto(0); }); });
    connect(ButtonAnnulla, &QPushButton::clicked, this, [this] { protetto([this] { AnnullaClick(); }); });
    connect(ButtonRiporta, &QPushButton::clicked, this, [this] { protetto([this] { RiportaClick(); }); });
    connect(GridCampi, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { protetto([this, i] { ScambiaCampo(i.row()); }); });
    setButtonModalResult(ButtonChiudi, plat::mrCancel);
    compatto();
}

// Brings the dialog back to its first row of controls. It serves both the constructor and Annulla.
// The chosen name, the links and the marks are left alone; ImpostaTabella() empties the two tables
// when the next one is chosen.
void TIBAggForm::compatto()
{
    ComboCollegata->clear();
    PanelJoin->setVisible(false);
    // The state is kept in its own flag because isVisible() on a child also depends on whether the
    // dialog itself is on screen.
    joinMostrato_ = false;
    // A narrow dialog is widened to 560 and a wider one keeps its width: 480 becomes 560, while
    // 700 stays 700. During construction nothing is visible yet, so the centring below is skipped.
    resize(width() < 500 ? 560 : width(), 120);
    if (isVisible()) centreOnScreen();
    // The table name is only shown: the keyboard starts on the button
    // that chooses it.
    ButtonTabella->setFocus();
}

void TIBAggForm::TabellaClick()
{
    TListTabForm lista(this, *tabella_.database());
    if (lista.showModal() == plat::mrOk && !lista.Scelta().isEmpty()) ImpostaTabella(lista.Scelta());
}

// Takes the name through three stages: an empty or placeholder name stops at once, a table already
// joined is refused, and otherwise the table is opened and the join panel filled from its columns.
void TIBAggForm::ImpostaTabella(const QString& nome)
{
    EditTabella->setText(nome);
    ComboCollegata->clear();
    if (nome.isEmpty() || nome == QStringLiteral("*.db")) {
        ButtonTabella->setFocus();
        return;
    }
    // The previous table has to be closed before the name changes, as the dataset may still be
    // open from an earlier choice.
    TabDaCollegare.close();
    TabDaCollegare.setTableName(nome);
    for (const TRigaQuery& r : LeggiRighe(def_)) {
        if (r.Mostra != mqLeftJoin || r.Nome.size() < 5) continue;
        // A header row is the table name followed by " = " and one letter, so dropping four
        // characters gives back the name: "CLIENTI = B" has 11 characters and leaves "CLIENTI".
        // Names shorter than five cannot hold that form and were skipped above.
        if (r.Nome.left(r.Nome.size() - 4) == nome && r.Condizione == EditPercorso->text()) {
            plat::messageDlg(QStringLiteral("Tabella gia presente nella Query!"), plat::MsgType::Warning, plat::mbOK, 0, this);
            // With the name cleared, RiportaClick() stops at its first check until another table
            // is chosen.
            EditTabella->clear();
            EditPercorso->clear();
            return;
        }
    }
    TabDaCollegare.open();
    ComboCollegata->addItems(TabDaCollegare.fieldNames());
    PanelJoin->setVisible(true);
    joinMostrato_ = true;
    resize(width(), 535);
    centreOnScreen();   // grown from its compact size: kept whole on the screen
    // Links and marks belong to the table chosen before; without this they would be appended under
    // the new table's alias.
    TabQuTmp1.emptyTable();
    TabQuTmp2.emptyTable();
    for (int i = 0; i < TabDaCollegare.fieldCount(); ++i) {
        TabQuTmp2.append();
        TabQuTmp2.fieldByName(QStringLiteral("NomeCampo")).setValue(TabDaCollegare.fieldDef(i).name);
        // Fields start unmarked, so RiportaClick() asks for at least one choice.
        TabQuTmp2.fieldByName(QStringLiteral("Mostra")).setValue(0);
        TabQuTmp2.post();
    }
    TabQuTmp2.first();
}

// Works as a switch: a pair not yet listed is added, and the same pair given again is taken out.
// Adding CODICE with CODCLI twice leaves no link. This is also why the list cannot hold the same
// pair twice.
void TIBAggForm::AggiungiLinkClick()
{
    const QString a = ComboPrincipale->currentText(), b = ComboCollegata->currentText();
    if (a.isEmpty() || b.isEmpty()) return;
    if (TabQuTmp1.locate(QStringList{QStringLiteral("NomeCampo1"), QStringLiteral("NomeCampo2")}, QVariantList{a, b})) {
        // locate() has just made the matching pair the current record, and that is the one
        // removed.
        TabQuTmp1.remove();
        return;
    }
    TabQuTmp1.append();
    TabQuTmp1.fieldByName(QStringLiteral("NomeCampo1")).setValue(a);
    TabQuTmp1.fieldByName(QStringLiteral("NomeCampo2")).setValue(b);
    TabQuTmp1.post();
}

// Flips the mark of one field between 0 and 1. Both a double click and F3 arrive here with a row
// index, and the range test covers an empty table and an index of -1.
void TIBAggForm::ScambiaCampo(int riga)
{
    if (riga < 0 || riga >= TabQuTmp2.recordCount()) return;
    TabQuTmp2.moveTo(riga);
    TabQuTmp2.edit();
    plat::Field& m = TabQuTmp2.fieldByName(QStringLiteral("Mostra"));
    m.setValue(m.asInteger() == 1 ? 0 : 1);
    TabQuTmp2.post();
}

// Writes the same mark, 1 or 0, on the whole field list. It moves the cursor while doing so and
// leaves it on the first row, not where the user was.
void TIBAggForm::SelezionaTutto(int valore)
{
    for (TabQuTmp2.first(); !TabQuTmp2.eof(); TabQuTmp2.next()) {
        TabQuTmp2.edit();
        TabQuTmp2.fieldByName(QStringLiteral("Mostra")).setValue(valore);
        TabQuTmp2.post();
    }
    TabQuTmp2.first();
}

bool TIBAggForm::keyPressed(QKeyEvent* e)
{
    // F3 acts just while the field grid has the focus, so that pressing it in the link grid or a
    // combo does not change a mark out of sight.
    if (e->key() == Qt::Key_F3 && GridCampi->hasFocus()) {
        protetto([this] { ScambiaCampo(TabQuTmp2.recNo()); });
        return true;
    }
    return false;
}

void TIBAggForm::AnnullaClick() { compatto(); }

// Chooses the alias in two steps: it collects the letters in use, then looks for a free one
// starting after the alias of the last row. It reads the definition and changes nothing, so two
// calls with no row added between them give the same letter.
QString TIBAggForm::ProssimaLettera() const
{
    const std::vector<TRigaQuery> righe = LeggiRighe(def_);
    QSet<QChar> usate;
    for (const TRigaQuery& r : righe) {
        // Letters come from two places: the end of a join header, as in "CLIENTI = B", and the
        // prefix of a qualified name, as in "B.CODICE".
        if ((r.Mostra == mqLeftJoin || r.Mostra == mqRightJoin) && r.Nome.size() >= 5
            && r.Nome.mid(r.Nome.size() - 4, 3) == QStringLiteral(" = "))
            usate.insert(r.Nome.back());
        if (r.Nome.size() > 1 && r.Nome[1] == QLatin1Char('.')) usate.insert(r.Nome[0]);
    }
    QChar c = QLatin1Char('A');
    // If the last row is "B.IMPORTO" the search starts at C; if it is a plain main table field
    // such as "IMPORTO" it starts at A.
    if (!righe.empty() && righe.back().Nome.size() > 1 && righe.back().Nome[1] == QLatin1Char('.'))
        c = QChar(righe.back().Nome[0].unicode() + 1);
    // A letter already in use would make two tables answer to one alias.
    while (usate.contains(c) && c < QLatin1Char('Z')) c = QChar(c.unicode() + 1);
    // Past Z the search goes back to A and takes the first gap, for example C when A, B and Z are
    // taken.
    if (usate.contains(c) || c > QLatin1Char('Z'))
        for (c = QLatin1Char('A'); c <= QLatin1Char('Z') && usate.contains(c); c = QChar(c.unicode() + 1)) {}
    return QString(c);
}

// Makes three checks, on table, links and fields, before it writes anything, so a refused attempt
// leaves the definition untouched and the dialog open.
void TIBAggForm::RiportaClick()
{
    const QString nome = EditTabella->text();
    if (nome.isEmpty() || nome == QStringLiteral("*.db")) {
        plat::messageDlg(QStringLiteral("Si prega di scegliere una tabella da collegare!!"), plat::MsgType::Warning, plat::mbOK, 0, this);
        return;
    }
    if (joinMostrato_ && TabQuTmp1.recordCount() == 0) {
        plat::messageDlg(QStringLiteral("Si prega di creare almeno un collegamento!!"), plat::MsgType::Warning, plat::mbOK, 0, this);
        return;
    }
    QStringList campi;
    for (int r = 0; r < TabQuTmp2.recordCount(); ++r)
        if (TabQuTmp2.rowValue(r, 1).toInt() == 1) campi << TabQuTmp2.rowValue(r, 0).toString();
    if (campi.isEmpty()) {
        plat::messageDlg(QStringLiteral("Si prega di scegliere almeno un campo da visualizzare!!"), plat::MsgType::Warning, plat::mbOK, 0, this);
        return;
    }
    // The letter is fixed once, before the first append: ProssimaLettera() reads the same rows
    // that are about to be added and would move on to another letter halfway through.
    const QString lettera = ProssimaLettera();
    const std::vector<TRigaQuery> righe = LeggiRighe(def_);
    // Numbering goes on from the last row, so after a row numbered 12 the header gets 13.
    // Interroga() selects rows by this number, which is why it has to keep growing.
    int numero = righe.empty() ? 0 : righe.back().Numero;
    auto aggiungi = [&](const QString& n, int mostra, const QString& cond) {
        def_.last();
        def_.append();
        def_.fieldByName(QStringLiteral("Numero")).setValue(++numero);
        def_.fieldByName(QStringLiteral("Nome")).setValue(n);
        def_.fieldByName(QStringLiteral("Mostra")).setValue(mostra);
        def_.fieldByName(QStringLiteral("Condizione")).setValue(cond);
        def_.post();
    };
    // "P" in the header's condition tells CostruisciSelect() to put the filters of this table's
    // fields in the ON clause. A non-empty path takes its place in the same column.
    QString cond = RadioLeftCondizioni->isChecked() ? QStringLiteral("P") : QString();
    if (!EditPercorso->text().isEmpty()) cond = EditPercorso->text();
    // Linking CODICE to CODCLI of CLIENTI under letter A writes "CLIENTI = A", then "A.CODCLI"
    // with condition "CODICE", then the chosen fields such as "A.RAGSOC". The links must come
    // straight after the header, because CostruisciSelect() stops collecting them at the first row
    // of another kind.
    aggiungi(nome + QStringLiteral(" = ") + lettera, RadioRight->isChecked() ? mqRightJoin : mqLeftJoin, cond);
    for (int r = 0; r < TabQuTmp1.recordCount(); ++r)
        aggiungi(lettera + QLatin1Char('.') + TabQuTmp1.rowValue(r, 1).toString(), mqLink, TabQuTmp1.rowValue(r, 0).toString());
    for (const QString& c : campi) aggiungi(lettera + QLatin1Char('.') + c, mqMostrato, QString());
    accept();
}

} // namespace warf
