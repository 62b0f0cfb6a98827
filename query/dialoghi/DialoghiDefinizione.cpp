/*
 * Asks the user for the details of one change to a query, in a set of small modal dialogs. Each
 * builds its widgets in the constructor and leaves its answer in members or edit boxes for the
 * caller to read after the modal result; none of them changes the query definition. The sort and
 * totals dialog is the one that writes into caller data, the array of column codes, and only on
 * its update button. Bad input is handled in two ways: wrong limits, a missing formula or an
 * incomplete date request close the dialog as cancelled after a warning, while a refused column
 * name keeps it open.
 */
#include "query/dialoghi/DialoghiDefinizione.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/data/Dataset.h"
#include "platform/data/MemTable.h"
#include "platform/ui/Messages.h"
#include "query/DialoghiQuery.h"
#include "query/IBFQuer.h"
#include "query/comandi/ComandiQuery.h"

namespace warf {

const char* const kTestoRangeErrato = "Impostare correttamente i valori del range";

namespace {

void avviso(QWidget* w, const QString& testo) { plat::messageDlg(testo, plat::MsgType::Warning, plat::mbOK, 0, w); }

QPushButton* tasto(QWidget* d, const QString& testo, const char* nome)
{
    auto* b = new QPushButton(testo, d);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

// Only Cancel receives a modal result here. OK is made the default button and nothing more: each
// dialog connects it, so that its own checks can run before the dialog closes. The new buttons are
// handed back through the two pointer references.
void okCancel(plat::Dialog* d, QBoxLayout* l, QPushButton*& ok, QPushButton*& cancel, const char* testoOk = "OK")
{
    auto* b = new QHBoxLayout;
    ok = tasto(d, QString::fromUtf8(testoOk), "ButtonOk");
    ok->setDefault(true);
    cancel = tasto(d, QStringLiteral("Cancel"), "ButtonCancel");
    b->addStretch();
    b->addWidget(ok);
    b->addWidget(cancel);
    l->addLayout(b);
    d->setButtonModalResult(cancel, plat::mrCancel);
}

void base(plat::Dialog* d, const char* classe, const QString& titolo)
{
    d->setObjectName(QString::fromLatin1(classe));
    d->setCaption(titolo);
    d->setFont(QFont(QStringLiteral("Tahoma")));
}

// Decides which columns the totals dialog offers in its numeric list.
bool eNumerico(plat::FieldType t)
{
    using F = plat::FieldType;
    return t == F::Float || t == F::Double || t == F::SmallInt || t == F::Integer || t == F::BigInt || t == F::Numeric;
}

} // namespace

// ---- Range ----------------------------------------------------------------

TRangeForm::TRangeForm(QWidget* owner, bool formaData, bool numerico)
    : plat::Dialog(owner), FormaData(formaData), numerico_(numerico)
{
    base(this, "TRangeForm", QStringLiteral("Range Valori"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Inserisci i valori dell' intervallo"), this));
    auto* g = new QGridLayout;
    EditDa = new QLineEdit(this);
    EditDa->setObjectName(QStringLiteral("EditDa"));
    EditA = new QLineEdit(this);
    EditA->setObjectName(QStringLiteral("EditA"));
    g->addWidget(new QLabel(QStringLiteral("iniziale:"), this), 0, 0);
    g->addWidget(EditDa, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("finale  :"), this), 1, 0);
    g->addWidget(EditA, 1, 1);
    l->addLayout(g);
    okCancel(this, l, ButtonOk, ButtonCancel);
    if (formaData) {
        // Leaving a date editor writes a readable date in the short form.
        for (QLineEdit* e : {EditDa, EditA}) {
            e->setPlaceholderText(QStringLiteral("gg/mm/aaaa"));
            connect(e, &QLineEdit::editingFinished, this, [e] {
                // Text that cannot be read as a date gives an invalid QDate and stays as typed;
                // OkClick judges it later.
                const QDate d = LeggiData(e->text());
                if (d.isValid()) e->setText(d.toString(QStringLiteral("dd/MM/yyyy")));
            });
        }
    }
    connect(ButtonOk, &QPushButton::clicked, this, [this] { EseguiProtetto(this, [this] { OkClick(); }); });
    setFixedSize(300, 140);
    EditDa->setFocus();
}

// Works on the text in the box at the time of the call. In a date range a readable date is put in
// the fixed form, so 5 March 2024 gives 05/03/2024. Anything else, including limits that are not
// dates, is returned as typed without the outer spaces.
QString TRangeForm::Basso() const
{
    const QString t = EditDa->text().trimmed();
    const QDate d = FormaData ? LeggiData(t) : QDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : t;
}

// The same conversion as in Basso. The two must change together, or the limits of one range would
// come out in different forms.
QString TRangeForm::Alto() const
{
    const QString t = EditA->text().trimmed();
    const QDate d = FormaData ? LeggiData(t) : QDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : t;
}

// The check runs on the trimmed text of the boxes, not on the converted values of Basso and Alto.
// Rejected limits end the dialog with mrCancel after the warning, so the limits count as accepted
// only after mrOk.
void TRangeForm::OkClick()
{
    if (!RangeValido(FormaData, numerico_, EditDa->text().trimmed(), EditA->text().trimmed())) {
        avviso(this, QString::fromUtf8(kTestoRangeErrato));
        setModalResult(plat::mrCancel);
        return;
    }
    setModalResult(plat::mrOk);
}

// ---- Count ----------------------------------------------------------------

TQRaggruppamentiForm::TQRaggruppamentiForm(QWidget* owner, const QString& campo, const QString& nomeColonna)
    : plat::Dialog(owner)
{
    base(this, "TQRaggruppamentiForm", QStringLiteral("QRaggruppamentiForm"));
    auto* l = new QVBoxLayout(this);
    auto* spiega = new QLabel(QStringLiteral("Conteggia i valori sul campo con il fuoco corrente per ogni combinazione "
                                             "di valori differenti sui campi selezionati"),
                              this);
    spiega->setWordWrap(true);
    l->addWidget(spiega);
    auto* g = new QGridLayout;
    EditCampo = new QLineEdit(campo, this);
    EditCampo->setObjectName(QStringLiteral("EditCampo"));
    EditCampo->setReadOnly(true);
    EditNome = new QLineEdit(nomeColonna, this);
    EditNome->setObjectName(QStringLiteral("EditNome"));
    g->addWidget(new QLabel(QStringLiteral("Campo con il fuoco corrente"), this), 0, 0);
    g->addWidget(EditCampo, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Nome colonna con conteggi"), this), 1, 0);
    g->addWidget(EditNome, 1, 1);
    l->addLayout(g);
    CheckDeseleziona = new QCheckBox(QStringLiteral("Deseleziona tutti i campi"), this);
    CheckDeseleziona->setObjectName(QStringLiteral("CheckDeseleziona"));
    l->addWidget(CheckDeseleziona);
    okCancel(this, l, ButtonOk, ButtonCancel, "Ok");
    // The name becomes the answer's column name: a name the engine cannot
    // take is refused here, naming the field, and the dialog stays open.
    connect(ButtonOk, &QPushButton::clicked, this, [this] {
        if (NomeColonnaAccettato(this, EditNome, QStringLiteral("Nome colonna con conteggi"))) setModalResult(plat::mrOk);
    });
    // The field is only shown: the focus starts on the name.
    EditCampo->setFocusPolicy(Qt::ClickFocus);
    EditNome->setFocus();
    // The proposed name is selected as a whole, so typing replaces it.
    EditNome->selectAll();
    setFixedSize(420, 170);
}

// ---- Sort key and totals ---------------------------------------------------

TOrdETotForm::TOrdETotForm(QWidget* owner, plat::Dataset& risposta, std::array<int, 256>& codici,
                           const QString& ditta)
    : plat::Dialog(owner), risposta_(risposta), codici_(codici)
{
    base(this, "TOrdETotForm", QStringLiteral("Ordinamento e Totali - Ditta: ") + ditta);
    auto* l = new QGridLayout(this);
    auto lista = [this](const char* nome) {
        auto* w = new QListWidget(this);
        w->setObjectName(QString::fromLatin1(nome));
        return w;
    };
    ListBox1 = lista("ListBox1");
    ListBox2 = lista("ListBox2");
    ListBox3 = lista("ListBox3");
    ListBox4 = lista("ListBox4");
    l->addWidget(new QLabel(QStringLiteral("Campi disponibili"), this), 0, 0);
    l->addWidget(new QLabel(QStringLiteral("Chiave di ordinamento"), this), 0, 1);
    l->addWidget(ListBox1, 1, 0);
    l->addWidget(ListBox2, 1, 1);
    l->addWidget(new QLabel(QStringLiteral("Campi numerici"), this), 2, 0);
    l->addWidget(new QLabel(QStringLiteral("Campi con totale"), this), 2, 1);
    l->addWidget(ListBox3, 3, 0);
    l->addWidget(ListBox4, 3, 1);
    auto* verso = new QGroupBox(QStringLiteral("Ordinamento"), this);
    auto* lv = new QHBoxLayout(verso);
    RadioCrescente = new QRadioButton(QStringLiteral("Crescente"), verso);
    RadioCrescente->setObjectName(QStringLiteral("RadioCrescente"));
    RadioDecrescente = new QRadioButton(QStringLiteral("Decrescente"), verso);
    RadioDecrescente->setObjectName(QStringLiteral("RadioDecrescente"));
    lv->addWidget(RadioCrescente);
    lv->addWidget(RadioDecrescente);
    l->addWidget(verso, 4, 0, 1, 2);
    auto* b = new QHBoxLayout;
    ButtonAggiorna = tasto(this, QStringLiteral("&Aggiorna"), "ButtonAggiorna");
    ButtonChiudi = tasto(this, QStringLiteral("Ch&iudi"), "ButtonChiudi");
    b->addStretch();
    b->addWidget(ButtonAggiorna);
    b->addWidget(ButtonChiudi);
    l->addLayout(b, 5, 0, 1, 2);

    // codici_ has 256 entries, one for each column of the answer by index. Columns beyond that
    // take no part, here or in AggiornaClick, which uses the same bound.
    const int n = std::min(risposta.fieldCount(), 256);
    bool decrescente = false;
    // Indexed by place in the sort key, so slot 0 stays empty. Gathering the names by place first
    // lets ListBox2 show them in key order, whatever the order of the columns.
    std::vector<QString> posti(31);
    for (int c = 0; c < n; ++c) {
        const int codice = codici_[size_t(c)];
        // The direction holds for the whole key: one column with a code above 9999 is enough to
        // show it as descending.
        if (codice > 9999) decrescente = true;
        const plat::FieldDef& f = risposta.fieldDef(c);
        const int p = EstraiPosizioneOrdinamento(codice);
        // When two columns have the same place the first keeps it and the second goes back among
        // the available fields. Memo and Blob columns without a place are not listed, so they
        // cannot be added to the key.
        if (p >= 1 && p <= 30 && posti[size_t(p)].isEmpty()) posti[size_t(p)] = f.name;
        else if (f.type != plat::FieldType::Memo && f.type != plat::FieldType::Blob) ListBox1->addItem(f.name);
    }
    // Gaps close at this point: places 1 and 4 show as first and second, and the next
    // AggiornaClick stores them as 1 and 2.
    for (const QString& s : posti)
        if (!s.isEmpty()) ListBox2->addItem(s);
    // The tens digit marks a total: 10213 / 10 is 1021, whose last digit is 1. A marked column
    // goes to ListBox4 whatever its type, while the others must be numeric to be listed. This loop
    // is separate from the one above because a column can be in the key and have a total at once.
    for (int c = 0; c < n; ++c) {
        const plat::FieldDef& f = risposta.fieldDef(c);
        if ((codici_[size_t(c)] / 10) % 10 == 1) ListBox4->addItem(f.name);
        else if (eNumerico(f.type)) ListBox3->addItem(f.name);
    }
    (decrescente ? RadioDecrescente : RadioCrescente)->setChecked(true);

    // Turns a member function into a slot without parameters that runs through EseguiProtetto. The
    // clicked item is dropped, since the moves work on the list's current row, which the double
    // click has just set.
    auto prot = [this](void (TOrdETotForm::*m)()) { return [this, m] { EseguiProtetto(this, [this, m] { (this->*m)(); }); }; };
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, prot(&TOrdETotForm::AggiungiAChiave));
    connect(ListBox2, &QListWidget::itemDoubleClicked, this, prot(&TOrdETotForm::TogliDaChiave));
    connect(ListBox3, &QListWidget::itemDoubleClicked, this, prot(&TOrdETotForm::PassaATotali));
    connect(ListBox4, &QListWidget::itemDoubleClicked, this, prot(&TOrdETotForm::TogliDaTotali));
    connect(ButtonAggiorna, &QPushButton::clicked, this, prot(&TOrdETotForm::AggiornaClick));
    // Moves made in the lists are forgotten here, as only AggiornaClick writes codici_. Risultato
    // tells the two ways out apart: 2 for closing, 1 for updating.
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] {
        Risultato = 2;
        setModalResult(plat::mrCancel);
    });
    resize(460, 420);
}

namespace {
// takeItem removes the item from its list and gives up ownership, and addItem hands it to the
// other list, so the same object moves and nothing has to be deleted. It lands at the end, which
// in ListBox2 makes the order of the double clicks the order of the sort key. With no current row
// the index is -1 and nothing moves.
void sposta(QListWidget* da, QListWidget* a)
{
    const int r = da->currentRow();
    if (r < 0) return;
    a->addItem(da->takeItem(r));
}
} // namespace

void TOrdETotForm::AggiungiAChiave()
{
    // Tested before the limit, so that no warning appears when there is nothing to move.
    if (ListBox1->currentRow() < 0) return;
    // The key holds 31 places at most.
    if (ListBox2->count() > 30) {
        avviso(this, QStringLiteral("Attenzione: Troppi campi in Chiave di ordinamento"));
        return;
    }
    sposta(ListBox1, ListBox2);
}

void TOrdETotForm::TogliDaChiave() { sposta(ListBox2, ListBox1); }
void TOrdETotForm::PassaATotali() { sposta(ListBox3, ListBox4); }
void TOrdETotForm::TogliDaTotali() { sposta(ListBox4, ListBox3); }

// Rebuilds the code of every column within the bound from the state of the lists, matching by
// column name. Columns taken out of the key or the totals are cleared by the same pass, because
// their place and total digit come out as 0.
void TOrdETotForm::AggiornaClick()
{
    const bool decrescente = RadioDecrescente->isChecked();
    const int n = std::min(risposta_.fieldCount(), 256);
    for (int c = 0; c < n; ++c) {
        const QString nome = risposta_.fieldDef(c).name;
        int& codice = codici_[size_t(c)];
        int posto = 0;
        // Places count from 1, which leaves 0 to mean that the column is not in the key.
        for (int i = 0; i < ListBox2->count(); ++i)
            if (ListBox2->item(i)->text() == nome) posto = i + 1;
        const bool totale = !ListBox4->findItems(nome, Qt::MatchExactly).isEmpty();
        // The direction is stored on key columns only, so with an empty ListBox2 the choice of
        // Decrescente leaves no trace in the codes.
        const int d1 = posto > 0 && decrescente ? 1 : 0;
        // The parts sit in separate decimal digits: direction in the ten thousands, place in the
        // two digits below, total in the tens. The units digit is carried over, as this dialog
        // does not set it. The second key field, descending, with a total and an old units digit
        // of 3, gives 10000 + 200 + 10 + 3 = 10213. The cap at 99 keeps the place from running
        // into the direction digit.
        codice = d1 * 10000 + std::min(posto, 99) * 100 + (totale ? 10 : 0) + codice % 10;
    }
    Risultato = 1;
    setModalResult(plat::mrOk);
}

// ---- Formula ----------------------------------------------------------------

TFormuleForm::TFormuleForm(QWidget* owner, plat::MemTable& definizione) : plat::Dialog(owner)
{
    base(this, "TFormuleForm", QStringLiteral("Inserisci Formule"));
    auto* l = new QVBoxLayout(this);
    EditNomiCampi = new QComboBox(this);
    EditNomiCampi->setObjectName(QStringLiteral("EditNomiCampi"));
    QString corrente;
    // The current row can be read only from an open table that has rows; otherwise corrente stays
    // empty.
    if (definizione.active() && !definizione.isEmpty()) corrente = definizione.fieldByName(QStringLiteral("Nome")).asString();
    for (const TRigaQuery& r : LeggiRighe(definizione))
        if (r.Mostra == mqNascosto || r.Mostra == mqMostrato) EditNomiCampi->addItem(r.Nome);
    // The combo box is not editable, so this selects a matching entry and otherwise changes
    // nothing. If the current row is not among the listed fields, the first entry stays selected.
    EditNomiCampi->setCurrentText(corrente);
    auto* riga = new QHBoxLayout;
    riga->addWidget(EditNomiCampi, 1);
    ButtonAggiungi = tasto(this, QStringLiteral("Aggiungi campo alla formula"), "ButtonAggiungi");
    riga->addWidget(ButtonAggiungi);
    l->addLayout(riga);
    EditFormula = new QLineEdit(this);
    EditFormula->setObjectName(QStringLiteral("EditFormula"));
    EditFormula->setMaxLength(900);
    l->addWidget(EditFormula);
    auto* r2 = new QHBoxLayout;
    r2->addWidget(new QLabel(QStringLiteral("Nome campo di risposta:"), this));
    EditNomeCampoRisposta = new QLineEdit(this);
    EditNomeCampoRisposta->setObjectName(QStringLiteral("EditNomeCampoRisposta"));
    EditNomeCampoRisposta->setMaxLength(31);
    r2->addWidget(EditNomeCampoRisposta, 1);
    l->addLayout(r2);
    auto* aiuto = new QLabel(
        QStringLiteral("Tra numeri: x+y, x-y, x/y, x*y   Tra date: x+n, x-n   Tra stringhe: x+y, UPPER()\n"
                       "Funzioni: SUM, COUNT, MIN, MAX, AVG, SUMNOGROUP, SOMMAPROG"),
        this);
    l->addWidget(aiuto);
    auto* proc = new QLabel(
        QStringLiteral("Funzioni procedurali:* SUMNOGROUP, SOMMAPROG, INTEROZYN\n"
                       "* Le funzioni procedurali non sono implementate avvalendosi del solo motore\n"
                       "SQL. Presentano pertanto dei limiti:\n"
                       "- Non sono abbinabili ad altre funzioni in una espressione;\n"
                       "- Il campo a cui si applica la funzione procedurale deve risultare\n"
                       "selezionato;\n"
                       "- In generale si consiglia di usare una funzione procedurale da sola \n"
                       "nell'ambito di una query e usare altre funzioni nelle query successive.\n"
                       "Parametri SOMMAPROG: (CampoDaSommare,CampoOrdinamento1,..CampoOrdinamentoN)"),
        this);
    proc->setStyleSheet(QStringLiteral("color: blue"));
    l->addWidget(proc);
    okCancel(this, l, ButtonOk, ButtonCancel);
    // The name goes to the end of the formula and not to the cursor position: with "SUM(" in the
    // box, adding IMPORTO gives "SUM(IMPORTO" and the closing bracket is left to the user.
    connect(ButtonAggiungi, &QPushButton::clicked, this,
            [this] { EditFormula->setText(EditFormula->text() + EditNomiCampi->currentText()); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { EseguiProtetto(this, [this] { OkClick(); }); });
    EditFormula->setFocus();
}

void TFormuleForm::OkClick()
{
    // A formula of spaces counts as missing. The dialog then closes as cancelled, and a name
    // already typed for the answer field is not looked at.
    if (EditFormula->text().trimmed().isEmpty()) {
        avviso(this, QStringLiteral("Formula non impostata!"));
        setModalResult(plat::mrCancel);
        return;
    }
    // The answer name is optional, and a blank one passes without a check. When a name is refused
    // the method returns without a modal result, so the dialog stays open for a correction.
    if (!EditNomeCampoRisposta->text().trimmed().isEmpty() &&
        !NomeColonnaAccettato(this, EditNomeCampoRisposta, QStringLiteral("Nome campo di risposta")))
        return;
    setModalResult(plat::mrOk);
}

// ---- Year and month -----------------------------------------------------------

TRaggMesiForm::TRaggMesiForm(QWidget* owner, const QStringList& campiData) : plat::Dialog(owner)
{
    base(this, "TRaggMesiForm", QStringLiteral("Estrazione anni e mesi"));
    auto* l = new QVBoxLayout(this);
    ListaCampi = new QListWidget(this);
    ListaCampi->setObjectName(QStringLiteral("ListaCampi"));
    ListaCampi->addItems(campiData);
    // With the first field current the list needs no click in the simplest case. An empty list has
    // no current item, and OkClick then asks for a field.
    if (!campiData.isEmpty()) ListaCampi->setCurrentRow(0);
    ButtonSelezione = tasto(this, QStringLiteral("Selezione campo data"), "ButtonSelezione");
    l->addWidget(ButtonSelezione);
    l->addWidget(ListaCampi);
    auto* gruppo = new QGroupBox(QStringLiteral("Dato da estrarre:"), this);
    auto* lg = new QHBoxLayout(gruppo);
    RadioAnno = new QRadioButton(QStringLiteral("Anno"), gruppo);
    RadioAnno->setObjectName(QStringLiteral("RadioAnno"));
    RadioMese = new QRadioButton(QStringLiteral("Mese"), gruppo);
    RadioMese->setObjectName(QStringLiteral("RadioMese"));
    lg->addWidget(RadioAnno);
    lg->addWidget(RadioMese);
    l->addWidget(gruppo);
    EditNome = new QLineEdit(this);
    EditNome->setObjectName(QStringLiteral("EditNome"));
    EditNome->setMaxLength(31);
    l->addWidget(new QLabel(QStringLiteral("Nome campo di risposta:"), this));
    l->addWidget(EditNome);
    okCancel(this, l, ButtonOk, ButtonCancel);
    // toggled also fires when a button is switched off, hence the test of on. The proposed name is
    // written only into an empty box, so one typed beforehand is kept.
    connect(RadioAnno, &QRadioButton::toggled, this, [this](bool on) {
        if (on && EditNome->text().isEmpty()) EditNome->setText(QStringLiteral("Anno"));
    });
    connect(RadioMese, &QRadioButton::toggled, this, [this](bool on) {
        if (on && EditNome->text().isEmpty()) EditNome->setText(QStringLiteral("Mese"));
    });
    connect(ButtonSelezione, &QPushButton::clicked, this, [this] { ListaCampi->setFocus(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { EseguiProtetto(this, [this] { OkClick(); }); });
}

void TRaggMesiForm::OkClick()
{
    // currentItem is null when nothing is current, and campo then stays empty for the first check
    // to catch. The checks form one chain, so only the first failure is shown.
    const QString campo = ListaCampi->currentItem() ? ListaCampi->currentItem()->text() : QString();
    QString errore;
    if (campo.isEmpty()) errore = QStringLiteral("Selezionare un campo data!");
    else if (!RadioAnno->isChecked() && !RadioMese->isChecked()) errore = QStringLiteral("Selezionare il dato da estrarre!");
    else if (EditNome->text().trimmed().isEmpty()) errore = QStringLiteral("Impostare il nome del campo di risposta!");
    if (!errore.isEmpty()) {
        avviso(this, errore);
        setModalResult(plat::mrCancel);
        return;
    }
    // Unlike the failures above, a refused name does not end the dialog. It comes last, when the
    // field, the part to extract and a name that is not blank are known to be there.
    if (!NomeColonnaAccettato(this, EditNome, QStringLiteral("Nome campo di risposta"))) return;
    // Builds an SQL column with its alias: the field DATA, the month and the name Mese give
    // "(EXTRACT (MONTH from DATA)) AS Mese". Testing RadioAnno alone is enough, since the chain
    // above has made sure that one of the two buttons is checked.
    Risultato = QStringLiteral("(EXTRACT (") + (RadioAnno->isChecked() ? QStringLiteral("YEAR") : QStringLiteral("MONTH")) +
                QStringLiteral(" from ") + campo + QStringLiteral(")) AS ") + EditNome->text().trimmed();
    setModalResult(plat::mrOk);
}

// ---- Joined table to remove -------------------------------------------------

TEliminaForm::TEliminaForm(QWidget* owner, const QStringList& tabelle) : plat::Dialog(owner)
{
    base(this, "TEliminaForm", QStringLiteral("Elimina tabella collegata"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Tabella da eliminare"), this));
    ComboTabella = new QComboBox(this);
    ComboTabella->setObjectName(QStringLiteral("ComboTabella"));
    ComboTabella->addItems(tabelle);
    // Filling an empty combo box makes its first entry current, so the selection is cleared and no
    // table is proposed for removal. OK below closes without any check, so Scelta() returns an
    // empty text if nothing was picked, and the caller has to allow for that.
    ComboTabella->setCurrentIndex(-1);
    l->addWidget(ComboTabella);
    okCancel(this, l, ButtonOk, ButtonCancel);
    setButtonModalResult(ButtonOk, plat::mrOk);
    setFixedSize(320, 110);
}

QString TEliminaForm::Scelta() const { return ComboTabella->currentText(); }

// ---- Advanced commands ----------------------------------------------------------

TElabAvanForm::TElabAvanForm(QWidget* owner, int livello, bool successiva, bool affiancata, bool bloccata,
                             const QString& ditta)
    : plat::Dialog(owner)
{
    base(this, "TElabAvanForm", QStringLiteral("Elaborazioni avanzate - Ditta: ") + ditta);
    auto* l = new QVBoxLayout(this);
    auto add = [&](const char* testo, const char* nome) {
        QPushButton* b = tasto(this, QString::fromUtf8(testo), nome);
        l->addWidget(b);
        return b;
    };
    ButtonCampiVisibili = add("&Campi visibili", "ButtonCampiVisibili");
    ButtonBlocca = add("&Blocca Query", "ButtonBlocca");
    ButtonAffianca = add("&Aggiungi query affiancata", "ButtonAffianca");
    ButtonTogliAffiancata = add("&Togli query affiancata", "ButtonTogliAffiancata");
    ButtonPrecedente = add("Passa a query &precedente", "ButtonPrecedente");
    ButtonSuccessiva = add("Passa a query &successiva", "ButtonSuccessiva");
    ButtonEliminaSuccessiva = add("&Elimina query successiva", "ButtonEliminaSuccessiva");
    ButtonChiudi = add("Ch&iudi", "ButtonChiudi");
    const bool l0 = livello == 0;
    // The handlers copy the flags, because the constructor's parameters no longer exist when a
    // button is clicked; they therefore show the query as it was when the dialog was built. The
    // order of the entries matters: a query both locked and successive gets the message about the
    // lock.
    connect(ButtonCampiVisibili, &QPushButton::clicked, this, [=, this] {
        scegli({{bloccata, "Attenzione: operazione non possibile, la Query è bloccata!"},
                {successiva, "Attenzione: operazione non possibile, la Query è successiva!"}},
               "CampiVisibili");
    });
    connect(ButtonBlocca, &QPushButton::clicked, this, [=, this] {
        scegli({{affiancata, "Attenzione: operazione non possibile, la Query è affiancata!"}}, "BloccaQuery");
    });
    // A true flag means refusal, so a state that the command requires is written negated: here the
    // query has to be locked.
    connect(ButtonAffianca, &QPushButton::clicked, this, [=, this] {
        scegli({{!bloccata, "Attenzione: operazione non possibile, la Query deve essere bloccata!"}}, "QueryAffiancata");
    });
    connect(ButtonTogliAffiancata, &QPushButton::clicked, this, [=, this] {
        scegli({{!affiancata, "Attenzione: operazione non possibile, la Query deve avere almeno un affiancamento!"}},
               "TogliQueryAffiancata");
    });
    connect(ButtonPrecedente, &QPushButton::clicked, this, [=, this] {
        scegli({{!successiva, "Attenzione: operazione non possibile, la Query non è successiva!"},
                {l0, "Attenzione: operazione non possibile, nessuna query precedente!"}},
               "PassaPrecedente");
    });
    // With an empty list nothing can refuse this command, whatever the level or the lock.
    connect(ButtonSuccessiva, &QPushButton::clicked, this, [this] { scegli({}, "PassaSuccessiva"); });
    // All three conditions must be false: a query that is successive, not at level 0 and not
    // locked is the only one accepted.
    connect(ButtonEliminaSuccessiva, &QPushButton::clicked, this, [=, this] {
        scegli({{!successiva, "Attenzione: operazione non possibile, nessuna query successiva presente!"},
                {l0, "Attenzione: operazione non possibile, query iniziale!"},
                {bloccata, "Attenzione: operazione non possibile, query bloccata!"}},
               "EliminaSuccessiva");
    });
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] {
        Comando.clear();
        setModalResult(plat::mrCancel);
    });
    setFixedSize(340, 300);   // wide enough for its caption
}

// Records the command's name and does not run it; the caller acts on Comando after mrOk. The first
// entry with a true flag stops the search: its message is shown and the dialog stays open with
// Comando empty, so no earlier choice can remain in it.
void TElabAvanForm::scegli(const std::vector<std::pair<bool, const char*>>& rifiuti, const char* comando)
{
    // The captures are references, and rifiuti is a temporary of the click handler, so the lambda
    // has to run before scegli returns and must not be stored for later.
    EseguiProtetto(this, [&] {
        for (const auto& r : rifiuti)
            if (r.first) {
                Comando.clear();
                avviso(this, QString::fromUtf8(r.second));
                return;
            }
        Comando = QString::fromLatin1(comando);
        setModalResult(plat::mrOk);
    });
}

} // namespace warf
