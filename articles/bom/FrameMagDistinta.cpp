/*
 * Builds the Qt frames and dialogs for the rows of an article's bill: a read-only viewer bound to
 * the datasets, an editor with unbound fields, the button bar, a multiply dialog and a dialog that
 * takes a quantity in another unit. The viewer follows the current row through its data sources.
 * The editor gets a copy of the row, and its typed values reach DISTINT through Memorizza, after
 * the checks there pass. DM and the data sources are set from outside, and Inizializza of the
 * viewer and of the editor needs DM to be set before it runs. The quantity dialog hands its result
 * back in Quantita, with -1 standing for no usable number.
 */
#include "articles/bom/FrameMagDistinta.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "articles/bom/SupportoDistinta.h"
#include "articles/bom/EsplosioneDistinta.h"
#include "articles/data/Articolo.h"
#include "articles/register/MagForm.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// Plain edit with an object name. A length of 0 leaves Qt's own limit in place; with a positive
// one, both typed text and text given to setText are cut at that length.
QLineEdit* nuovaEdit(QWidget* p, const char* nome, int lunghezza = 0)
{
    auto* e = new QLineEdit(p);
    e->setObjectName(QString::fromLatin1(nome));
    if (lunghezza > 0) e->setMaxLength(lunghezza);
    return e;
}
// Display edit tied to a column by name. It has no data source yet and shows no row until
// Inizializza gives it one.
plat::DBEdit* legata(QWidget* p, const char* nome, const char* campo)
{
    auto* e = new plat::DBEdit(p);
    e->setObjectName(QString::fromLatin1(nome));
    e->setDataField(QString::fromLatin1(campo));
    e->setReadOnly(true);
    return e;
}
QPushButton* pulsante(QWidget* p, const char* nome, const QString& testo)
{
    auto* b = new QPushButton(testo, p);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}
// A typed "." becomes the decimal comma.
class PuntoInVirgola : public QObject {
public:
    using QObject::QObject;
    // Works on the key's text and not on its code, so the point of the numeric keypad is caught
    // too. Returning true swallows the original key, otherwise the point would follow the comma:
    // after "12" the key "." gives "12,". Other keys go on to the edit unchanged.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->text() == QStringLiteral(".")) {
            if (auto* ed = qobject_cast<QLineEdit*>(o)) {
                ed->insert(QStringLiteral(","));
                return true;
            }
        }
        return false;
    }
};
// The edit is the filter's parent, so Qt deletes the filter together with it and nobody has to
// keep the pointer.
void virgola(QLineEdit* e) { e->installEventFilter(new PuntoInVirgola(e)); }
} // namespace

QString TestoValoreDistinta(double valore, int decimali)
{
    if (std::abs(valore) < 1e-12) return QString();
    QString f = QStringLiteral("###,##0");
    // The pattern gets as many zeros as there are decimals: 2 gives "###,##0.00", 0 gives
    // "###,##0" without a separator.
    if (decimali > 0) f += QStringLiteral(".") + QString(decimali, QLatin1Char('0'));
    const QString t = FormattaNumeroFormato(f, valore);
    const QString zero = FormattaNumeroFormato(f, 0.0);
    return t == zero || t == QStringLiteral("-") + zero ? QString() : t;
}

// Number of decimals from the settings, held between 0 and 9: "12" gives 9 and "-1" gives 0. An
// empty setting or one that is not a whole number gives 2.
int DecimaliDistinta(TTabXForm* ctx)
{
    bool ok = false;
    const int d = ctx->ValoreTabX(QStringLiteral("DecimaliInDistinta"), false).trimmed().toInt(&ok);
    return ok ? std::clamp(d, 0, 9) : 2;
}

// ------------------------------------------------------------------ viewer

TFrameMagDistintaEdit1::TFrameMagDistintaEdit1(QWidget* parent) : plat::Frame(parent)
{
    // The fields are built here with their column names alone; the data sources come later, in
    // Inizializza. The three labels for value and stock and the one for the linked article are not
    // bound to a column and are filled by the Calcola methods and EditNRigaChange.
    setObjectName(QStringLiteral("FrameMagDistintaEdit1"));
    auto* g = new QGridLayout(this);
    g->setContentsMargins(4, 4, 4, 4);
    EditCodice1 = legata(this, "EditCodice1", "CODICE");
    EditEstensione1 = legata(this, "EditEstensione1", "ESTENSIONE");
    EditDescrizione1 = legata(this, "EditDescrizione1", "DESCRIZIONE1");
    EditNRiga = legata(this, "EditNRiga", "NRIGA");
    EditCodiceComponente = legata(this, "EditCodiceComponente", "CODICECOMPONENTE");
    EditEstensioneCodiceComponente = legata(this, "EditEstensioneCodiceComponente", "ESTENSIONECODICECOMP");
    EditQuantitaComponente = legata(this, "EditQuantitaComponente", "QUANTITACOMPONENTE");
    EditUDMComponente = legata(this, "EditUDMComponente", "UDM");
    EditDescrizioneComponente = legata(this, "EditDescrizioneComponente", "DESCRIZIONECOMPONENTE");
    EditPrezzo = legata(this, "EditPrezzo", "PREZZO");
    EditArticoloCollegato = legata(this, "EditArticoloCollegato", "ARTCOLLEGATO");
    EditArticoloCollegatoEst = legata(this, "EditArticoloCollegatoEst", "ESTENSIONEARTCOLLEGATO");
    CheckNoStampaFT = new plat::DBCheckBox(QStringLiteral("No stampa FT"), this);
    CheckNoStampaFT->setObjectName(QStringLiteral("CheckNoStampaFT"));
    CheckNoStampaFT->setDataField(QStringLiteral("NOSTAMPAFT"));
    // A check box has no read-only state like the edits, so it is disabled to keep the user from
    // changing the row in the viewer.
    CheckNoStampaFT->setEnabled(false);
    LabelValoreDistinta = new QLabel(this);
    LabelQtaPresente = new QLabel(this);
    LabelQtaUtile = new QLabel(this);
    LabelArticoloCollegato = new QLabel(this);
    LabelValoreDistinta->setObjectName(QStringLiteral("LabelValoreDistinta"));
    LabelQtaPresente->setObjectName(QStringLiteral("LabelQtaPresente"));
    LabelQtaUtile->setObjectName(QStringLiteral("LabelQtaUtile"));
    LabelArticoloCollegato->setObjectName(QStringLiteral("LabelArticoloCollegato"));
    ButtonDuplicaDistintaSu = pulsante(this, "ButtonDuplicaDistintaSu", QStringLiteral("Duplica distinta su"));
    ButtonMoltiplicaDistintaEstensione =
        pulsante(this, "ButtonMoltiplicaDistintaEstensione", QStringLiteral("Moltiplica distinta su estensione"));
    ButtonSostituzioneComponente = pulsante(this, "ButtonSostituzioneComponente", QStringLiteral("Sotituzione veloce comp."));
    ButtonNRiga = EtichettaPulsante(QStringLiteral("NR"), EditNRiga, this);
    int r = 0;
    g->addWidget(new QLabel(QStringLiteral("Articolo"), this), r, 0);
    g->addWidget(EditCodice1, r, 1);
    g->addWidget(EditEstensione1, r, 2);
    g->addWidget(EditDescrizione1, r, 3, 1, 3);
    ++r;
    g->addWidget(ButtonNRiga, r, 0);
    g->addWidget(EditNRiga, r, 1);
    g->addWidget(new QLabel(QStringLiteral("Cod.Comp."), this), r, 2);
    g->addWidget(EditCodiceComponente, r, 3);
    g->addWidget(EditEstensioneCodiceComponente, r, 4);
    g->addWidget(CheckNoStampaFT, r, 5);
    ++r;
    g->addWidget(new QLabel(QStringLiteral("Quantità"), this), r, 0);
    g->addWidget(EditQuantitaComponente, r, 1);
    g->addWidget(new QLabel(QStringLiteral("UDM"), this), r, 2);
    g->addWidget(EditUDMComponente, r, 3);
    g->addWidget(new QLabel(QStringLiteral("Prezzo"), this), r, 4);
    g->addWidget(EditPrezzo, r, 5);
    ++r;
    g->addWidget(new QLabel(QStringLiteral("Descrizione Componente"), this), r, 0);
    g->addWidget(EditDescrizioneComponente, r, 1, 1, 5);
    ++r;
    g->addWidget(new QLabel(QStringLiteral("Articolo collegato"), this), r, 0);
    g->addWidget(EditArticoloCollegato, r, 1);
    g->addWidget(EditArticoloCollegatoEst, r, 2);
    g->addWidget(LabelArticoloCollegato, r, 3, 1, 3);
    ++r;
    g->addWidget(new QLabel(QStringLiteral("Valore distinta:"), this), r, 0);
    g->addWidget(LabelValoreDistinta, r, 1);
    g->addWidget(new QLabel(QStringLiteral("Q.tà presente:"), this), r, 2);
    g->addWidget(LabelQtaPresente, r, 3);
    g->addWidget(new QLabel(QStringLiteral("Q.tà utile:"), this), r, 4);
    g->addWidget(LabelQtaUtile, r, 5);
    ++r;
    auto* strumenti = new QHBoxLayout;
    strumenti->addWidget(ButtonDuplicaDistintaSu);
    strumenti->addWidget(ButtonMoltiplicaDistintaEstensione);
    strumenti->addWidget(ButtonSostituzioneComponente);
    strumenti->addStretch();
    g->addLayout(strumenti, r, 0, 1, 6);
    // There is no row-change event here: a change of text in these bound edits stands in for it.
    // In multi-level mode Inizializza detaches EditNRiga, which leaves the unit's edit as the
    // trigger, so neither connection can be dropped as a duplicate.
    connect(EditNRiga, &QLineEdit::textChanged, this, [this] { EditNRigaChange(); });
    connect(EditUDMComponente, &QLineEdit::textChanged, this, [this] { EditNRigaChange(); });
}

// Call it after SourceMag, SourceDistint and DM have been assigned: the sources are handed to the
// edits here, and DM is used without a null test. The article's three fields follow SourceMag, the
// component's fields follow SourceDistint.
void TFrameMagDistintaEdit1::Inizializza()
{
    for (plat::DBEdit* e : {EditCodice1, EditEstensione1, EditDescrizione1}) e->setDataSource(SourceMag);
    for (plat::DBEdit* e : {EditNRiga, EditCodiceComponente, EditEstensioneCodiceComponente, EditQuantitaComponente,
                            EditUDMComponente, EditDescrizioneComponente, EditPrezzo, EditArticoloCollegato,
                            EditArticoloCollegatoEst})
        e->setDataSource(SourceDistint);
    CheckNoStampaFT->setDataSource(SourceDistint);
    TTabXForm* ctx = DM->Contesto();
    // Kept for the labels: CalcolaValoreDistinta and CalcolaQuantita format with this number and
    // do not read the setting again.
    Decimali = DecimaliDistinta(ctx);
    MultiLivello = ctx->ValoreTabX(QStringLiteral("AbilitaDistMul"), false) == QStringLiteral("1");
    ButtonNRiga->setVisible(!MultiLivello);
    EditNRiga->setVisible(!MultiLivello);
    if (MultiLivello) {
        // The multi-level grid has no NRIGA (its L1 is the own row).
        EditNRiga->setDataSource(nullptr);
        for (plat::DBEdit* e : {EditArticoloCollegato, EditArticoloCollegatoEst}) e->setDataSource(nullptr);
    }
}

// Total of price times quantity over the rows of the article shown, summed by the database. A null
// price or quantity counts as 0: 2 pieces at 1.50 and 3 pieces without a price give 3. Forgetting
// quantitaDi_ first makes the next CalcolaQuantita read the stock even if the article is the same.
void TFrameMagDistintaEdit1::CalcolaValoreDistinta()
{
    // The bill was reopened: the stock labels are read again.
    quantitaDi_.clear();
    const QString codice = EditCodice1->text();
    if (codice.isEmpty()) {
        LabelValoreDistinta->clear();
        return;
    }
    try {
        TTabXForm* ctx = DM->Contesto();
        // Declared before the statement, so that it is destroyed after it: the statement uses this
        // transaction. The same order is kept in the other queries of these frames.
        TransazioneLettura tl(&ctx->IBDatabase1);
        plat::Statement st(&ctx->IBDatabase1, tl.get());
        // The extension goes through EstensioneDistint, as it does in Memorizza of the editor;
        // reading and writing must use the same form of the key or the rows would not be found.
        ImpostaIstruzione(st,
                          QStringLiteral("SELECT SUM(COALESCE(PREZZO,0)*COALESCE(QUANTITACOMPONENTE,0)) AS TOT FROM DISTINT "
                                         "WHERE (CODICEARTICOLO=:C) AND (ESTENSIONECODICE=:E)"),
                          {{QStringLiteral("C"), codice}, {QStringLiteral("E"), distinta::EstensioneDistint(EditEstensione1->text())}});
        st.execQuery();
        const plat::Value v = st.fieldByName(QStringLiteral("TOT"));
        // SUM over no rows is null. It is taken as 0, which TestoValoreDistinta turns into a blank
        // label.
        LabelValoreDistinta->setText(TestoValoreDistinta(v.isNull() ? 0.0 : v.asFloat(), Decimali));
    } catch (const std::exception&) {
        // A failed query leaves the label blank without a message, so the total of an article
        // shown before does not stay on screen.
        LabelValoreDistinta->clear();
    }
}

// Fills the two stock labels for the finished article, not for the component of the row. Without a
// code or a data module the labels are emptied and the remembered key is dropped, so the same
// article is read again when it comes back.
void TFrameMagDistintaEdit1::CalcolaQuantita()
{
    const QString codice = EditCodice1->text();
    if (codice.isEmpty() || !DM) {
        LabelQtaPresente->clear();
        LabelQtaUtile->clear();
        quantitaDi_.clear();
        return;
    }
    // The labels are the finished article's: moving between its rows reads
    // nothing again.
    const QString chiave = codice + QLatin1Char('\n') + EditEstensione1->text();
    if (chiave == quantitaDi_) return;
    // Stored before the reading, so a reading that fails leaves blank labels and is not repeated
    // at each move between the rows. CalcolaValoreDistinta clears the key and so allows a new
    // attempt.
    quantitaDi_ = chiave;
    try {
        // The quantity is asked for today's date, in the warehouse and opening that are current in
        // the data module.
        const double presente = DM->CalcolaQuantitaPresente(DM->MagazzinoCorrente, DM->IDAperturaCorrente, QString(),
                                                            plat::dateToStr(QDate::currentDate()), codice,
                                                            EditEstensione1->text());
        QString utile;
        DM->DecodificaQUtile(codice, EditEstensione1->text(), utile);
        double u = 0;
        // The quantity arrives as text. If strToFloat does not accept it, QString's own conversion
        // is tried, which expects a decimal point; when that fails too it gives 0 and the label
        // stays blank. The comma expression is there to run the second attempt inside the "or".
        plat::strToFloat(utile, u) || (u = utile.toDouble(), true);
        LabelQtaPresente->setText(TestoValoreDistinta(presente, Decimali));
        LabelQtaUtile->setText(TestoValoreDistinta(u, Decimali));
    } catch (const std::exception&) {
        LabelQtaPresente->clear();
        LabelQtaUtile->clear();
    }
}

// Runs when the row changes: refreshes the stock, which costs a reading when the article is a new
// one, then looks up the description of the linked article. The label is emptied before the tests,
// so a row without a link, an unknown article or a failed query does not show the description of
// the previous row.
void TFrameMagDistintaEdit1::EditNRigaChange()
{
    CalcolaQuantita();
    LabelArticoloCollegato->clear();
    const QString coll = EditArticoloCollegato->text();
    if (coll.isEmpty() || !DM) return;
    try {
        TTabXForm* ctx = DM->Contesto();
        TransazioneLettura tl(&ctx->IBDatabase1);
        plat::Statement st(&ctx->IBDatabase1, tl.get());
        // COALESCE lets a register record whose extension is NULL compare as empty text; a plain
        // equality with NULL would not match it.
        ImpostaIstruzione(st,
                          QStringLiteral("SELECT FIRST 1 DESCRIZIONE1 FROM ANAMAG WHERE CODICE=:C AND COALESCE(ESTENSIONE,'')=:E"),
                          {{QStringLiteral("C"), coll}, {QStringLiteral("E"), EditArticoloCollegatoEst->text()}});
        st.execQuery();
        if (!st.eof()) LabelArticoloCollegato->setText(st.fieldByName(QStringLiteral("DESCRIZIONE1")).asString());
    } catch (const std::exception&) {
    }
}

// ------------------------------------------------------------------ editor

TFrameMagDistintaEdit2::TFrameMagDistintaEdit2(QWidget* parent) : plat::Frame(parent)
{
    // The editor's fields are plain edits without data sources. SettaPerInserimento or
    // SettaPerEditazione fills them, and what the user types stays here until Memorizza, so
    // leaving without saving has nothing to undo in the dataset.
    setObjectName(QStringLiteral("FrameMagDistintaEdit2"));
    auto* g = new QGridLayout(this);
    g->setContentsMargins(4, 4, 4, 4);
    EditCodice1 = nuovaEdit(this, "EditCodice1");
    EditEstensione1 = nuovaEdit(this, "EditEstensione1");
    EditDescrizione1 = nuovaEdit(this, "EditDescrizione1");
    // These identify the article whose bill is edited and cannot be typed over. Memorizza does not
    // read them: it takes code and extension from its parameters.
    for (QLineEdit* e : {EditCodice1, EditEstensione1, EditDescrizione1}) e->setReadOnly(true);
    EditNRiga = nuovaEdit(this, "EditNRiga");
    EditNRiga->setReadOnly(true);
    EditCodiceComponente = nuovaEdit(this, "EditCodiceComponente", 20);
    EditEstensioneCodiceComponente = nuovaEdit(this, "EditEstensioneCodiceComponente", 3);
    EditQuantitaComponente = nuovaEdit(this, "EditQuantitaComponente", 24);
    EditUDMComponente = nuovaEdit(this, "EditUDMComponente", 2);
    EditDescrizioneComponente = nuovaEdit(this, "EditDescrizioneComponente", 50);
    EditPrezzo = nuovaEdit(this, "EditPrezzo", 20);
    EditArticoloCollegato = nuovaEdit(this, "EditArticoloCollegato", 30);
    EditArticoloCollegatoEst = nuovaEdit(this, "EditArticoloCollegatoEst", 3);
    CheckNoStampaFT = new QCheckBox(QStringLiteral("No stampa FT"), this);
    CheckNoStampaFT->setObjectName(QStringLiteral("CheckNoStampaFT"));
    ButtonNRiga = pulsante(this, "ButtonNRiga", QStringLiteral("NR"));
    ButtonCodiceComponente = pulsante(this, "ButtonCodiceComponente", QStringLiteral("&Cod.Comp."));
    ButtonEstensione = EtichettaPulsante(QStringLiteral("Est"), EditEstensioneCodiceComponente, this);
    ButtonQuantitaComponente = pulsante(this, "ButtonQuantitaComponente", QStringLiteral("&Quantità"));
    ButtonUDM = EtichettaPulsante(QStringLiteral("UDM"), EditUDMComponente, this);
    ButtonDescrizione = EtichettaPulsante(QStringLiteral("Descrizione Componente"), EditDescrizioneComponente, this);
    ButtonPrezzo = EtichettaPulsante(QStringLiteral("Prezzo"), EditPrezzo, this);
    ButtonArticoloCollegato = pulsante(this, "ButtonArticoloCollegato", QStringLiteral("Articolo collegato"));
    ButtonArticoloCollegatoEst = EtichettaPulsante(QStringLiteral("Est"), EditArticoloCollegatoEst, this);
    int r = 0;
    g->addWidget(new QLabel(QStringLiteral("Articolo"), this), r, 0);
    g->addWidget(EditCodice1, r, 1);
    g->addWidget(EditEstensione1, r, 2);
    g->addWidget(EditDescrizione1, r, 3, 1, 3);
    ++r;
    g->addWidget(ButtonNRiga, r, 0);
    g->addWidget(EditNRiga, r, 1);
    g->addWidget(ButtonCodiceComponente, r, 2);
    g->addWidget(EditCodiceComponente, r, 3);
    g->addWidget(ButtonEstensione, r, 4);
    g->addWidget(EditEstensioneCodiceComponente, r, 5);
    ++r;
    g->addWidget(ButtonQuantitaComponente, r, 0);
    g->addWidget(EditQuantitaComponente, r, 1);
    g->addWidget(ButtonUDM, r, 2);
    g->addWidget(EditUDMComponente, r, 3);
    g->addWidget(ButtonPrezzo, r, 4);
    g->addWidget(EditPrezzo, r, 5);
    ++r;
    g->addWidget(ButtonDescrizione, r, 0);
    g->addWidget(EditDescrizioneComponente, r, 1, 1, 4);
    g->addWidget(CheckNoStampaFT, r, 5);
    ++r;
    g->addWidget(ButtonArticoloCollegato, r, 0);
    g->addWidget(EditArticoloCollegato, r, 1);
    g->addWidget(ButtonArticoloCollegatoEst, r, 2);
    g->addWidget(EditArticoloCollegatoEst, r, 3);
    // Here a typed point becomes a comma through the first filter; the loop below adds the frame
    // itself as a second one. Qt asks the filter installed last first, so the frame's eventFilter
    // sees the keys before PuntoInVirgola and has to let those it does not handle go on.
    for (QLineEdit* e : {EditQuantitaComponente, EditUDMComponente, EditPrezzo}) virgola(e);
    for (QLineEdit* e : {EditCodiceComponente, EditEstensioneCodiceComponente, EditQuantitaComponente,
                         EditUDMComponente, EditDescrizioneComponente, EditPrezzo})
        e->installEventFilter(this);
    connect(ButtonCodiceComponente, &QPushButton::clicked, this, [this] { ButtonCodiceComponenteClick(); });
    connect(ButtonArticoloCollegato, &QPushButton::clicked, this, [this] { ButtonArticoloCollegatoClick(); });
    connect(ButtonQuantitaComponente, &QPushButton::clicked, this, [this] { ButtonQuantitaComponenteClick(); });
    // Setting the text from code does not emit editingFinished, so filling the fields for a row
    // starts no lookup. Enter is consumed by eventFilter, which moves the focus, and it is the
    // loss of focus that brings the lookup.
    connect(EditCodiceComponente, &QLineEdit::editingFinished, this, [this] { DecodificaArticolo(); });
    connect(EditEstensioneCodiceComponente, &QLineEdit::editingFinished, this, [this] { DecodificaArticolo(); });
}

// Makes Enter walk through the fields: code, extension, quantity, description, price. The unit is
// skipped on the way from the quantity, but Enter pressed in it goes to the description as well.
// On the price there is no next field, and the key is left to its normal handling.
bool TFrameMagDistintaEdit2::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            QWidget* dopo = nullptr;
            if (o == EditCodiceComponente) dopo = EditEstensioneCodiceComponente;
            else if (o == EditEstensioneCodiceComponente) dopo = EditQuantitaComponente;
            else if (o == EditQuantitaComponente || o == EditUDMComponente) dopo = EditDescrizioneComponente;
            else if (o == EditDescrizioneComponente) dopo = EditPrezzo;
            if (dopo) {
                dopo->setFocus();
                // The key is consumed once the focus has moved; passed on, it could also press the
                // default button of the window around the frame.
                return true;
            }
        }
    }
    return plat::Frame::eventFilter(o, e);
}

// Needs DM. MultiLivello is also read by SettaPerEditazione, so this comes before the first row is
// loaded.
void TFrameMagDistintaEdit2::Inizializza()
{
    MultiLivello = DM->Contesto()->ValoreTabX(QStringLiteral("AbilitaDistMul"), false) == QStringLiteral("1");
    ButtonNRiga->setVisible(!MultiLivello);
    EditNRiga->setVisible(!MultiLivello);
}

// Switches just the two buttons that open a dialog; the edits and the button of the linked article
// stay as they are.
void TFrameMagDistintaEdit2::AbilitaControlli(bool on)
{
    ButtonCodiceComponente->setEnabled(on);
    ButtonQuantitaComponente->setEnabled(on);
}

// Prepares an empty row. The loop reaches the child edits of the frame, the read-only ones
// included, so the article's fields and the row number must be written after it. If SourceMag has
// no open dataset with a record, the article's fields stay blank.
void TFrameMagDistintaEdit2::SettaPerInserimento(const QString& nRiga)
{
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->clear();
    CheckNoStampaFT->setChecked(false);
    if (SourceMag && SourceMag->dataSet() && SourceMag->dataSet()->active() && !SourceMag->dataSet()->isEmpty()) {
        EditCodice1->setText(SourceMag->dataSet()->fieldByName(QStringLiteral("CODICE")).asString());
        EditEstensione1->setText(SourceMag->dataSet()->fieldByName(QStringLiteral("ESTENSIONE")).asString());
        EditDescrizione1->setText(SourceMag->dataSet()->fieldByName(QStringLiteral("DESCRIZIONE1")).asString());
    }
    EditNRiga->setText(nRiga);
}

// Copies the current row of SourceDistint into the fields. With no dataset, a closed one or an
// empty one it returns and leaves the fields as they stand. The article's three fields are not
// touched, nor is the row number in multi-level mode.
void TFrameMagDistintaEdit2::SettaPerEditazione()
{
    plat::Dataset* d = SourceDistint ? SourceDistint->dataSet() : nullptr;
    if (!d || !d->active() || d->isEmpty()) return;
    // A column missing from the dataset gives an empty text and not an error: the datasets of the
    // single-level and multi-level grids do not have the same columns.
    auto f = [d](const char* n) {
        plat::Field* c = d->findField(QString::fromLatin1(n));
        return c ? c->asString() : QString();
    };
    if (!MultiLivello) EditNRiga->setText(f("NRIGA"));
    EditCodiceComponente->setText(f("CODICECOMPONENTE"));
    EditEstensioneCodiceComponente->setText(f("ESTENSIONECODICECOMP"));
    double q = 0;
    plat::Field* cq = d->findField(QStringLiteral("QUANTITACOMPONENTE"));
    // A null quantity is shown as an empty field and not as "0", so that a missing value can be
    // told from a stored zero. The price below is treated the same way.
    if (cq && !cq->isNull()) {
        q = cq->asFloat();
        EditQuantitaComponente->setText(plat::floatToStr(q));
    } else {
        EditQuantitaComponente->clear();
    }
    EditUDMComponente->setText(f("UDM"));
    EditDescrizioneComponente->setText(f("DESCRIZIONECOMPONENTE"));
    plat::Field* cp = d->findField(QStringLiteral("PREZZO"));
    EditPrezzo->setText(cp && !cp->isNull() ? plat::floatToStr(cp->asFloat()) : QString());
    // The text "1" ticks the box; 0, null and a missing column leave it unticked. It matches the 1
    // and 0 that Memorizza writes.
    CheckNoStampaFT->setChecked(f("NOSTAMPAFT") == QStringLiteral("1"));
    EditArticoloCollegato->setText(f("ARTCOLLEGATO"));
    EditArticoloCollegatoEst->setText(f("ESTENSIONEARTCOLLEGATO"));
}

// Checks the fields and writes them on the row named by article, extension and nRiga. The
// statement is an UPDATE, so that row must already exist: no row is added here. Returns false when
// a check fails, with nothing written, otherwise the result of MemorizzaRiga. The article comes
// from the parameters, the component from the fields.
bool TFrameMagDistintaEdit2::Memorizza(const QString& codice, const QString& estensione, const QString& nRiga, int stato)
{
    const QString comp = EditCodiceComponente->text().trimmed();
    const QString estComp = EditEstensioneCodiceComponente->text().trimmed();
    TTabXForm* ctx = DM->Contesto();
    if (!distinta::ControllaComponente(ctx, comp, estComp)) return false;
    const QString qt = EditQuantitaComponente->text().trimmed();
    bool valida = false;
    const QVariant quantita = articolo::Decimale(qt, valida);
    // Refuses an empty text, "0", a text that is no number and a size from 1e13 up: 9999999999999
    // passes, 10000000000000 does not. The checks come before the parameters are built, so a
    // refused value does not reach the database.
    if (qt.isEmpty() || qt == QStringLiteral("0") || !valida || quantita.isNull() || std::abs(quantita.toDouble()) >= 1e13) {
        distinta::Avviso(QStringLiteral("Specificare una quantità valida"));
        return false;
    }
    bool prezzoValido = false;
    const QVariant prezzo = articolo::Decimale(EditPrezzo->text(), prezzoValido);
    // Unlike the quantity the price may be null, and is then stored as null. What is refused is a
    // text that cannot be read as a number or a size from 1e13 up.
    if (!prezzoValido || (!prezzo.isNull() && std::abs(prezzo.toDouble()) >= 1e13)) {
        distinta::Avviso(QStringLiteral("Specificare un prezzo valido"));
        return false;
    }
    // Optional codes are stored as NULL when blank and trimmed otherwise: " A1 " becomes "A1" and
    // "  " becomes NULL.
    auto nulla = [](const QString& t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed()); };
    // The key alone, kept apart from the full list because the DELETE below names just these three
    // parameters. nRiga must be the text of a number: toInt turns other text into 0.
    const ParametriSql chiave = {{QStringLiteral("ART"), codice},
                                 {QStringLiteral("EST"), distinta::EstensioneDistint(estensione)},
                                 {QStringLiteral("NRIGA"), nRiga.toInt()}};
    ParametriSql p = chiave;
    p.insert(p.end(), {{QStringLiteral("COMP"), comp},
                       {QStringLiteral("ESTCOMP"), nulla(estComp)},
                       {QStringLiteral("QTA"), quantita},
                       {QStringLiteral("UDM"), articolo::Testo(EditUDMComponente->text())},
                       {QStringLiteral("DESCR"), articolo::Testo(EditDescrizioneComponente->text())},
                       {QStringLiteral("PREZZO"), prezzo},
                       {QStringLiteral("NOST"), CheckNoStampaFT->isChecked() ? 1 : 0},
                       {QStringLiteral("COLL"), nulla(EditArticoloCollegato->text())},
                       {QStringLiteral("ESTCOLL"), nulla(EditArticoloCollegatoEst->text())}});
    const QString sql = QStringLiteral(
        "UPDATE DISTINT SET CODICECOMPONENTE=:COMP,ESTENSIONECODICECOMP=:ESTCOMP,QUANTITACOMPONENTE=:QTA,UDM=:UDM,"
        "DESCRIZIONECOMPONENTE=:DESCR,PREZZO=:PREZZO,NOSTAMPAFT=:NOST,ARTCOLLEGATO=:COLL,ESTENSIONEARTCOLLEGATO=:ESTCOLL "
        "WHERE (CODICEARTICOLO=:ART) AND (ESTENSIONECODICE=:EST) AND (NRIGA=:NRIGA)");
    // For stato 1 MemorizzaRiga is told so with a true, and is handed the DELETE of this same row,
    // its key and a message with the row number asking to delete the record by hand.
    return distinta::MemorizzaRiga(ctx, sql, p, true, stato == 1,
                                   QStringLiteral("DELETE FROM DISTINT WHERE (CODICEARTICOLO=:ART) AND (ESTENSIONECODICE=:EST) AND (NRIGA=:NRIGA)"),
                                   chiave, QStringLiteral("Errore interno: cancellare manualmente il record con NRIGA ") + nRiga);
}

// Looks the typed component up in the register and completes the fields still empty. An empty code
// counts as fine and returns true; an article not found or a failed query returns false without a
// message. The two signals that call it ignore the result, so an unknown code does not stop the
// typing; the check that blocks saving is in Memorizza.
bool TFrameMagDistintaEdit2::DecodificaArticolo()
{
    const QString comp = EditCodiceComponente->text();
    if (comp.isEmpty() || !DM) return true;
    try {
        TTabXForm* ctx = DM->Contesto();
        TransazioneLettura tl(&ctx->IBDatabase1);
        plat::Statement st(&ctx->IBDatabase1, tl.get());
        // Code and extension pass through SostituisciApici with the same replacement character, so
        // both halves of the key are treated alike in the search.
        ParametriSql p = {{QStringLiteral("C"), SostituisciApici(comp, QStringLiteral("\u00B4"))}};
        ImpostaIstruzione(st, QStringLiteral("SELECT FIRST 1 DESCRIZIONE1,PREZZOACQUISTONETTO,PREZZOVENDITA,UDM FROM ANAMAG WHERE (CODICE=:C) AND ") +
                                  articolo::CondizioneEstensione(articolo::TabellaEstensione::Anamag, QStringLiteral("ESTENSIONE"),
                                                                 SostituisciApici(EditEstensioneCodiceComponente->text(), QStringLiteral("\u00B4")), p),
                          p);
        st.execQuery();
        if (st.eof()) return false;
        const QString descr = st.fieldByName(QStringLiteral("DESCRIZIONE1")).asString();
        if (EditUDMComponente->text().isEmpty()) EditUDMComponente->setText(st.fieldByName(QStringLiteral("UDM")).asString());
        // The empty field is filled first, so the comparison below sees the register's text and
        // not a blank. The user is asked about a description that was already there and differs;
        // with any answer but yes the existing text stays.
        if (EditDescrizioneComponente->text().isEmpty()) EditDescrizioneComponente->setText(descr);
        if (EditDescrizioneComponente->text() != descr &&
            plat::messageDlg(QStringLiteral("Sono cambiati codice o estensione, aggiorno la descrizione articolo?"),
                             plat::MsgType::Confirmation, plat::mbYesNo) == plat::mrYes)
            EditDescrizioneComponente->setText(descr);
        // A price already typed is kept. For an empty field the setting decides the column: "V"
        // takes the sales price, another value the net purchase price. A null price leaves the
        // field empty and not at 0.
        if (EditPrezzo->text().isEmpty()) {
            const bool vendita = ctx->ValoreTabX(QStringLiteral("TipoPrezzoInDistinte"), false) == QStringLiteral("V");
            const plat::Value v = st.fieldByName(vendita ? QStringLiteral("PREZZOVENDITA") : QStringLiteral("PREZZOACQUISTONETTO"));
            if (!v.isNull()) EditPrezzo->setText(plat::floatToStr(v.asFloat()));
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Takes the component from the article register opened as a search. Unlike DecodificaArticolo it
// overwrites unit, description and price without asking, since another article has been picked.
// Cancelling, or confirming with an empty list, leaves the fields as they were.
void TFrameMagDistintaEdit2::ButtonCodiceComponenteClick()
{
    try {
        // The pointer owns the form, and the chosen record is read from the form's own QueryMag,
        // so the fields must be copied before f goes out of scope.
        std::unique_ptr<TMagForm> f(TMagForm::Create(DM->SlotContesto));
        f->SettaPerRicerca();
        if (f->showModal() == plat::mrOk && !f->QueryMag.isEmpty()) {
            EditCodiceComponente->setText(f->QueryMag.fieldByName(QStringLiteral("CODICE")).asString());
            EditEstensioneCodiceComponente->setText(f->QueryMag.fieldByName(QStringLiteral("ESTENSIONE")).asString());
            EditUDMComponente->setText(f->QueryMag.fieldByName(QStringLiteral("UDM")).asString());
            EditDescrizioneComponente->setText(f->QueryMag.fieldByName(QStringLiteral("DESCRIZIONE1")).asString());
            const bool vendita = DM->Contesto()->ValoreTabX(QStringLiteral("TipoPrezzoInDistinte"), false) == QStringLiteral("V");
            plat::Field* pz = f->QueryMag.findField(vendita ? QStringLiteral("PREZZOVENDITA") : QStringLiteral("PREZZOACQUISTONETTO"));
            // Without a price in the register the field is emptied: the price of the component
            // chosen before must not stay next to the new code.
            EditPrezzo->setText(pz && !pz->isNull() ? plat::floatToStr(pz->asFloat()) : QString());
        }
    } catch (const std::exception& e) {
        distinta::ErroreInterno(e);
    }
    // Outside the try, so the user lands on the quantity after a choice, a cancel or an error
    // alike.
    EditQuantitaComponente->setFocus();
}

// Same search as for the component, but just code and extension are copied: the other fields
// describe the component and not the linked article.
void TFrameMagDistintaEdit2::ButtonArticoloCollegatoClick()
{
    try {
        std::unique_ptr<TMagForm> f(TMagForm::Create(DM->SlotContesto));
        f->SettaPerRicerca();
        if (f->showModal() == plat::mrOk && !f->QueryMag.isEmpty()) {
            EditArticoloCollegato->setText(f->QueryMag.fieldByName(QStringLiteral("CODICE")).asString());
            EditArticoloCollegatoEst->setText(f->QueryMag.fieldByName(QStringLiteral("ESTENSIONE")).asString());
        }
    } catch (const std::exception& e) {
        distinta::ErroreInterno(e);
    }
}

// Opens the quantity dialog for the component typed; without a code there is no article whose unit
// could be read, and the click just moves the focus.
void TFrameMagDistintaEdit2::ButtonQuantitaComponenteClick()
{
    if (!EditCodiceComponente->text().isEmpty()) {
        TInsQtaUDMForm d(this, DM, EditCodiceComponente->text(), EditEstensioneCodiceComponente->text(),
                         EditQuantitaComponente->text());
        // The dialog can close with Ok and still carry -1, when its text was not a number. The
        // test on -1 keeps the quantity already in the field in that case.
        if (d.showModal() == plat::mrOk && d.Quantita > -1) EditQuantitaComponente->setText(plat::floatToStr(d.Quantita));
    }
    EditQuantitaComponente->setFocus();
}

// ------------------------------------------------------------------ button bar

TFrameMagDistintaPulsanti::TFrameMagDistintaPulsanti(QWidget* parent) : plat::Frame(parent)
{
    setObjectName(QStringLiteral("FrameMagDistintaPulsanti"));
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    ButtonMemorizza = pulsante(this, "ButtonMemorizza", QStringLiteral("&Memorizza"));
    ButtonNuovo = pulsante(this, "ButtonNuovo", QStringLiteral("&Nuovo"));
    ButtonElimina = pulsante(this, "ButtonElimina", QStringLiteral("&Elimina"));
    ButtonAnnulla = pulsante(this, "ButtonAnnulla", QStringLiteral("&Annulla"));
    ButtonEdita = pulsante(this, "ButtonEdita", QStringLiteral("Edit &X"));
    ButtonAzzeraTutto = pulsante(this, "ButtonAzzeraTutto", QStringLiteral("A&zzera tutto"));
    ButtonChiudi = pulsante(this, "ButtonChiudi", QStringLiteral("&Chiudi"));
    for (QPushButton* b : {ButtonMemorizza, ButtonNuovo, ButtonElimina, ButtonAnnulla, ButtonEdita, ButtonAzzeraTutto})
        l->addWidget(b);
    // The level controls are children of this panel, so one call shows or hides them together. The
    // panel starts hidden and Inizializza shows it for multi-level bills.
    PanelMultiLivello = new QWidget(this);
    PanelMultiLivello->setObjectName(QStringLiteral("PanelMultiLivello"));
    auto* m = new QHBoxLayout(PanelMultiLivello);
    m->setContentsMargins(0, 0, 0, 0);
    EditTotLivelli = nuovaEdit(PanelMultiLivello, "EditTotLivelli");
    EditTotComponenti = nuovaEdit(PanelMultiLivello, "EditTotComponenti");
    EditTotLivelli->setReadOnly(true);
    EditTotComponenti->setReadOnly(true);
    EditTotLivelli->setMaximumWidth(40);
    EditTotComponenti->setMaximumWidth(60);
    ComboLivello = new QComboBox(PanelMultiLivello);
    ComboLivello->setObjectName(QStringLiteral("ComboLivello"));
    ComboLivello->addItem(QStringLiteral("1"));
    ButtonTotLivelli = EtichettaPulsante(QStringLiteral("Nr. Liv."), EditTotLivelli, PanelMultiLivello);
    ButtonTotComponenti = EtichettaPulsante(QStringLiteral("Tot. Art."), EditTotComponenti, PanelMultiLivello);
    ButtonLivello = pulsante(PanelMultiLivello, "ButtonLivello", QStringLiteral("Liv. Vis."));
    // The button serves as a label that moves to the combo; a disabled combo cannot take the
    // focus, hence the test.
    connect(ButtonLivello, &QPushButton::clicked, this, [this] { if (ComboLivello->isEnabled()) ComboLivello->setFocus(); });
    // The list type is written out because the elements are buttons, edits and a combo: from a
    // bare braced list the compiler could not deduce one common type.
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonTotLivelli, EditTotLivelli, ButtonTotComponenti, EditTotComponenti,
                                                      ButtonLivello, ComboLivello})
        m->addWidget(w);
    PanelMultiLivello->hide();
    l->addWidget(PanelMultiLivello);
    l->addStretch();
    l->addWidget(ButtonChiudi);
}

// Lifts the read-only state set by DisabilitaEditazione but does not enable the buttons again;
// that takes a following call to AbilitaControlli or AbilitaControlli2.
void TFrameMagDistintaPulsanti::Inizializza(bool multiLivello)
{
    SolaLettura = false;
    SelezioneLivelloAttiva = true;
    PanelMultiLivello->setVisible(multiLivello);
}

// Switches the whole bar on or off. In read-only state the editing buttons and the level combo are
// passed over, so that a call with true does not bring back what DisabilitaEditazione turned off.
void TFrameMagDistintaPulsanti::AbilitaControlli(bool on)
{
    if (!SolaLettura)
        for (QWidget* w : std::initializer_list<QWidget*>{ButtonNuovo, ButtonElimina, ButtonEdita, ButtonAzzeraTutto, ComboLivello})
            w->setEnabled(on);
    for (QPushButton* b : {ButtonMemorizza, ButtonAnnulla, ButtonChiudi}) b->setEnabled(on);
}

// Splits the bar into two groups that exclude each other. While a row is being edited, save and
// cancel are on, and new, delete, edit, clear and close are off, so the user has to end the
// editing first; outside editing it is the reverse. In read-only state the first group keeps its
// state.
void TFrameMagDistintaPulsanti::AbilitaControlli2(bool editazione)
{
    if (!SolaLettura)
        for (QWidget* w : std::initializer_list<QWidget*>{ButtonNuovo, ButtonElimina, ButtonEdita, ButtonAzzeraTutto, ComboLivello})
            w->setEnabled(!editazione);
    ButtonMemorizza->setEnabled(editazione);
    ButtonAnnulla->setEnabled(editazione);
    ButtonChiudi->setEnabled(!editazione);
}

// Makes the bar read-only until the next Inizializza. The flag matters as much as the disabling:
// without it the next AbilitaControlli(true) would switch the buttons on again. ComboLivello is
// left out, so the level shown can still be chosen if the combo was enabled.
void TFrameMagDistintaPulsanti::DisabilitaEditazione()
{
    SolaLettura = true;
    for (QPushButton* b : {ButtonNuovo, ButtonElimina, ButtonEdita, ButtonAzzeraTutto}) b->setEnabled(false);
}

// Refills the combo with the levels from 1 up: 3 gives "1", "2", "3", and 0 leaves it empty. The
// first item added to an empty combo becomes the current one, so the choice goes back to level 1,
// and currentIndexChanged is emitted on the way.
void TFrameMagDistintaPulsanti::CompilaComboLivello(int livelli)
{
    ComboLivello->clear();
    for (int i = 1; i <= livelli; ++i) ComboLivello->addItem(QString::number(i));
}

// ------------------------------------------------------------------ multiply dialog

TDistintaMoltiplicaForm::TDistintaMoltiplicaForm(QWidget* parent) : plat::Dialog(parent)
{
    // This dialog collects the choice and copies nothing itself. It starts with an empty list; the
    // rows shown and the reading of the overwrite box are left to the code that opens it.
    setObjectName(QStringLiteral("DistintaMoltiplicaForm"));
    setWindowTitle(QStringLiteral("DistintaMoltiplicaForm"));
    auto* l = new QVBoxLayout(this);
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setHeaderLabels({QStringLiteral("Codice articolo"), QStringLiteral("Numerata"),
                                QStringLiteral("Numero di articoli in distinta")});
    ListView1->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    CheckBoxSovrascrivi = new QCheckBox(QStringLiteral("Sovrascrivi distinte esistenti"), this);
    CheckBoxSovrascrivi->setObjectName(QStringLiteral("CheckBoxSovrascrivi"));
    ButtonMoltiplica = pulsante(this, "ButtonMoltiplica", QStringLiteral("Moltiplica"));
    ButtonChiudi = pulsante(this, "ButtonChiudi", QStringLiteral("Chiudi"));
    auto* b = new QHBoxLayout;
    b->addWidget(CheckBoxSovrascrivi);
    b->addStretch();
    b->addWidget(ButtonMoltiplica);
    b->addWidget(ButtonChiudi);
    l->addWidget(ListView1, 1);
    l->addLayout(b);
    // Both buttons just close with a result: mrOk to go on with the multiplication, mrCancel to
    // give it up.
    connect(ButtonMoltiplica, &QPushButton::clicked, this, [this] { setModalResult(plat::mrOk); });
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { setModalResult(plat::mrCancel); });
    resize(460, 320);
}

// ------------------------------------------------------------------ quantity by unit

TInsQtaUDMForm::TInsQtaUDMForm(QWidget* parent, TDataModuleWarf* dm, const QString& componente, const QString& estensione,
                               const QString& quantita)
    : plat::Dialog(parent)
{
    // The extension plays no part: unit and conversion data are read from the article's record
    // without extension or with extension "0".
    Q_UNUSED(estensione);
    setObjectName(QStringLiteral("InsQtaUDMForm"));
    setWindowTitle(QStringLiteral("Inserimento q.tà"));
    auto* g = new QGridLayout(this);
    ButtonPers1 = pulsante(this, "ButtonPers1", QStringLiteral("Quantità"));
    ButtonPers2 = pulsante(this, "ButtonPers2", QString());
    ButtonPers3 = pulsante(this, "ButtonPers3", QString());
    ButtonPers4 = pulsante(this, "ButtonPers4", QString());
    EditQta1 = nuovaEdit(this, "EditQta1", 24);
    EditQta2 = nuovaEdit(this, "EditQta2");
    EditQta3 = nuovaEdit(this, "EditQta3");
    EditQta4 = nuovaEdit(this, "EditQta4");
    for (QLineEdit* e : {EditQta2, EditQta3, EditQta4}) e->setReadOnly(true);
    LabelUguale = new QLabel(QStringLiteral("="), this);
    ButtonOk = pulsante(this, "ButtonOk", QStringLiteral("Ok"));
    ButtonCancel = pulsante(this, "ButtonCancel", QStringLiteral("Cancel"));
    ButtonOk->setDefault(true);
    g->addWidget(ButtonPers1, 0, 0);
    g->addWidget(EditQta1, 0, 1);
    g->addWidget(LabelUguale, 0, 2);
    g->addWidget(ButtonPers2, 0, 3);
    g->addWidget(EditQta2, 0, 4);
    g->addWidget(ButtonPers3, 1, 0);
    g->addWidget(EditQta3, 1, 1);
    g->addWidget(ButtonPers4, 1, 3);
    g->addWidget(EditQta4, 1, 4);
    g->addWidget(ButtonOk, 2, 3);
    g->addWidget(ButtonCancel, 2, 4);
    // The dialog starts as a simple quantity box. The conversion fields appear further down if the
    // article calls for them, so the early returns leave a dialog that still works.
    for (QWidget* w : std::initializer_list<QWidget*>{LabelUguale, ButtonPers2, EditQta2, ButtonPers3, EditQta3, ButtonPers4, EditQta4})
        w->hide();
    virgola(EditQta1);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { setModalResult(plat::mrCancel); });
    // Set before the first return, so the quantity received is shown even without a data module,
    // without a record or after a failed query.
    EditQta1->setText(quantita);
    if (!dm) return;
    TTabXForm* ctx = dm->Contesto();
    decimali_ = DecimaliDistinta(ctx);
    QString udm, info3;
    double info4 = 0;
    try {
        TransazioneLettura tl(&ctx->IBDatabase1);
        plat::Statement st(&ctx->IBDatabase1, tl.get());
        ImpostaIstruzione(st, QStringLiteral("SELECT FIRST 1 UDM,INFO3,INFO4 FROM ANAMAG WHERE CODICE=:C AND COALESCE(ESTENSIONE,'0')='0'"),
                          {{QStringLiteral("C"), componente}});
        st.execQuery();
        if (st.eof()) return;
        udm = st.fieldByName(QStringLiteral("UDM")).asString();
        info3 = st.fieldByName(QStringLiteral("INFO3")).asString();
        const plat::Value v = st.fieldByName(QStringLiteral("INFO4"));
        info4 = v.isNull() ? 0.0 : v.asFloat();
    } catch (const std::exception&) {
        return;
    }
    if (udm.isEmpty()) return;
    ButtonPers1->setText(udm.toUpper());
    const bool sf = info3.toUpper() == QStringLiteral("SF");
    // Two conversions, which exclude each other because the unit is either MQ or M. For M the
    // height in INFO4 must be above 0.0001 and the setting must be "1": the height enters the
    // conversion between square metres and metres, and a zero would make it meaningless.
    quadri_ = sf && udm.toUpper() == QStringLiteral("MQ");
    metri_ = sf && udm.toUpper() == QStringLiteral("M") && info4 > 0.0001 &&
             ctx->ValoreTabX(QStringLiteral("AbilitaConvMLHInfo4"), false) == QStringLiteral("1");
    if (!quadri_ && !metri_) return;
    altezza_ = info4;
    ButtonPers1->setText(QStringLiteral("SF"));
    ButtonPers2->setText(QStringLiteral("MQ"));
    for (QWidget* w : std::initializer_list<QWidget*>{LabelUguale, ButtonPers2, EditQta2}) w->show();
    // Connected before the first field gets its converted value, so the change runs through the
    // chain: the first field updates the second through aggiorna2, and in the case of metres the
    // second updates the fourth through aggiorna4.
    connect(EditQta1, &QLineEdit::textChanged, this, [this] { aggiorna2(); });
    if (metri_) {
        ButtonPers3->setText(QStringLiteral("Altezza"));
        ButtonPers4->setText(QStringLiteral("M"));
        EditQta3->setText(plat::floatToStr(altezza_));
        for (QWidget* w : std::initializer_list<QWidget*>{ButtonPers3, EditQta3, ButtonPers4, EditQta4}) w->show();
        connect(EditQta2, &QLineEdit::textChanged, this, [this] { aggiorna4(); });
    }
    double q = 0;
    // The quantity received is in the article's unit, while the first field wants square feet.
    // Metres are first turned into square metres with the height, square metres are taken as they
    // are, and then both are converted. A quantity that is blank or unreadable leaves the first
    // field as set above.
    if (!quantita.trimmed().isEmpty() && plat::strToFloat(quantita, q)) {
        const double mq = metri_ ? MetriToMetriQuadri(q, altezza_) : q;
        EditQta1->setText(formato(MetriQuadriToSquareFeet(mq)));
    }
    // Fills the second field even when the first was not rewritten just above, as with an empty
    // quantity, where no textChanged would have done it.
    aggiorna2();
}

// Unlike TestoValoreDistinta this writes a zero as a number, since these fields are read back by
// numero. decimali_ must be set first; 2 gives the pattern "###,###,##0.00".
QString TInsQtaUDMForm::formato(double v) const
{
    QString f = QStringLiteral("###,###,##0");
    if (decimali_ > 0) f += QStringLiteral(".") + QString(decimali_, QLatin1Char('0'));
    return FormattaNumeroFormato(f, v);
}

namespace {
// Reads back a text written by formato: the points are taken as thousands separators and dropped,
// so "1.234,5" is read as "1234,5". The text is passed by value, so the caller's copy keeps its
// points. On false, v is not to be used.
bool numero(QString t, double& v)
{
    t.remove(QLatin1Char('.'));
    return plat::strToFloat(t, v);
}
}

// Square feet to square metres. Text that is not a number gives "NA", which ButtonOkClick
// recognises and skips.
void TInsQtaUDMForm::aggiorna2()
{
    double sf = 0;
    EditQta2->setText(numero(EditQta1->text(), sf) ? formato(SquareFeetToMetriQuadri(sf)) : QStringLiteral("NA"));
}

// Square metres to metres, worked out from the text of the second field and so from the value
// already rounded to decimali_. An "NA" there is not a number and gives "NA" here too; the test on
// the height keeps a zero out of the conversion.
void TInsQtaUDMForm::aggiorna4()
{
    double mq = 0;
    EditQta4->setText(numero(EditQta2->text(), mq) && altezza_ > 0 ? formato(MetriQuadriToMetri(mq, altezza_))
                                                                    : QStringLiteral("NA"));
}

// Sets Quantita to the last usable field in the order first, second, fourth, which is how the
// result ends up in the article's unit. With 215,28 and 20,00 and 10,00 on screen for an article
// in metres, the 215.28 is replaced by 20 and then by 10.
void TInsQtaUDMForm::ButtonOkClick()
{
    Quantita = -1;
    double v = 0;
    if (!EditQta1->text().isEmpty()) Quantita = numero(EditQta1->text(), v) ? v : -1;
    for (QLineEdit* e : {EditQta2, EditQta4}) {
        // Fields hidden because no conversion applies do not count, so the simple dialog returns
        // what was typed in the first one. For an article in MQ the fourth field is hidden and the
        // second one decides.
        if (!e->isVisible() && e->isHidden()) continue;
        // A blank or "NA" leaves the value found so far; if the first field was unreadable as
        // well, that is still -1.
        if (e->text().isEmpty() || e->text() == QStringLiteral("NA")) continue;
        Quantita = numero(e->text(), v) ? v : -1;
    }
    // The dialog closes with mrOk even when Quantita is -1, so whoever opens it has to test the
    // value besides the result.
    setModalResult(plat::mrOk);
}

} // namespace warf
