/*
 * Prints the address labels of a document from controls it adds to the document's print dialog.
 * The same address leaves by one of two roads: as rows of a session table that the report engine
 * reads, or as a text template whose tags are filled and sent to a printer. A TTipoEtichette says
 * what a document kind allows, and the ModoStEticInd setting picks the road. Inizializza must run
 * before the controls are used, because it reads the settings and prepares the tables. The user's
 * queue, the packing list's cartons and the courier's labels join the same dispatch.
 */
#include "printing/labels/EtichetteIndirizzi.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDate>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QSpinBox>
#include <set>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/print/Kwel.h"
#include "framework/print/RichiestaStampa.h"
#include "framework/print/SessioneStampa.h"
#include "framework/print/label/ErroreStampaEtichetta.h"
#include "framework/print/label/SireloVykPrint.h"
#include "framework/print/label/StampaTermica.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/ui/grid/RZynGrid.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/db/Statement.h"
#include "platform/print/RawPrinter.h"
#include "platform/ui/HandlerGuard.h"
#include "printing/core/LetturaStampa.h"
#include "printing/core/ValoriStampa.h"
#include "printing/core/StampaDocumentoForm.h"

namespace warf {

// ================================================================ pieces

std::vector<TPosizioneEtichetta> PosizioniEtichette(int partenza, int colli, int copiePerCollo, bool diretta)
{
    // Lists the label positions from 1 on: those before `partenza` are blank (parcel 0), then each
    // parcel takes `copiePerCollo` positions in a row. With start 3, 2 parcels and 2 copies the
    // last position is 3 + 4 - 1 = 6: 1 and 2 are blank, 3 and 4 carry parcel 1, 5 and 6 parcel 2.
    std::vector<TPosizioneEtichetta> v;
    if (partenza < 1) partenza = 1;
    if (colli < 0) colli = 0;
    if (copiePerCollo < 1) copiePerCollo = 1;
    // Computed in 64 bits so that the product of parcels and copies cannot overflow an int. The
    // clamps above keep it at 0 or more: start 1 with no parcels gives 0 and an empty list.
    const qint64 ultima = qint64(partenza) + qint64(colli) * copiePerCollo - 1;
    // A direct print makes a single label, that of the last parcel at the last position: start 1,
    // 5 parcels and 1 copy give the one entry {5, 5}. Without parcels the list stays empty.
    if (diretta) {
        if (colli > 0) v.push_back({int(ultima), colli});
        return v;
    }
    v.reserve(size_t(ultima));
    int collo = 1, copia = 1;
    for (qint64 i = 1; i <= ultima; ++i) {
        if (i < partenza) {
            v.push_back({int(i), 0});
            continue;
        }
        // Tested before the position is stored, so the parcel changes on the first label after its
        // last copy.
        if (copia > copiePerCollo) {
            copia = 1;
            ++collo;
        }
        ++copia;
        v.push_back({int(i), collo});
    }
    return v;
}

// Positions run from 1 to 4 and start again: after 6 used positions the next is 6 % 4 + 1 = 3,
// after 8 it is 1.
int ProssimaPosizione(qint64 usate) { return int(usate % 4) + 1; }

// Breaks a text after the last separator that still fits the column. `rottura` is the index of
// that separator, and a value below `inizioRiga` means the current line has none yet. "AB CD" with
// 3 columns overflows at C, breaks after the blank and gives "AB ", the break, "CD". A word longer
// than the column stays whole until a separator follows it.
QString WrapText(const QString& testo, const QString& aCapo, const QString& separatori, int colonne)
{
    QString risultato;
    const qsizetype n = testo.size();
    qsizetype pos = 0, inizioRiga = 0, rottura = -1;
    int colonna = 0;
    while (pos < n) {
        bool esistente = false;
        // A break already in the text ends the line whatever its length. The position moves to the
        // break's last character, so a break of several characters is copied once and not added
        // again below.
        if (!aCapo.isEmpty() && testo.mid(pos, aCapo.size()) == aCapo) {
            esistente = true;
            pos += aCapo.size() - 1;
            rottura = pos;
        } else if (separatori.contains(testo.at(pos))) {
            rottura = pos;
        }
        ++pos;
        ++colonna;
        // The separator stays at the end of its line, so a line may be one character longer than
        // `colonne` when the separator itself is the one that overflows. RigheRagioneSociale deals
        // with that extra character.
        if (esistente || (colonna > colonne && rottura >= inizioRiga)) {
            // The characters read after the separator already belong to the next line and are
            // counted there.
            colonna = int(pos - rottura - 1);
            risultato += testo.mid(inizioRiga, rottura - inizioRiga + 1);
            // No break is added when the text ends exactly here, so a result without any break is
            // possible even for a text that overflowed.
            if (!esistente && pos < n) risultato += aCapo;
            inizioRiga = rottura + 1;
            rottura = inizioRiga - 1;
        }
    }
    risultato += testo.mid(inizioRiga);
    return risultato;
}

// Splits a name into the two 32 character columns RAGSOC1 and RAGSOC2. Up to 32 characters the
// second is empty. Without `avvolgi` the cut falls at character 32 even inside a word, and the
// second part is whatever remains, with no limit of its own.
std::pair<QString, QString> RigheRagioneSociale(const QString& nome, bool avvolgi)
{
    if (nome.size() <= 32) return {nome, QString()};
    if (!avvolgi) return {nome.left(32), nome.mid(32)};
    QString t = nome;
    // Dropping the line feeds leaves one carriage return where the name held a CR LF pair. A name
    // that has its own carriage return is split there and not wrapped again.
    t.remove(QLatin1Char('\n'));
    const QString cr = QStringLiteral("\r");
    const QString separatori = QStringLiteral("\t -.");
    if (!t.contains(QLatin1Char('\r'))) {
        QString a = WrapText(t, cr, separatori, 32);
        // A name of 33 characters that ends with a separator, such as a final full stop, overflows
        // on its last character and comes back without a break. The narrower column moves the
        // break to an earlier separator, if there is one. A name without separators still has no
        // break and is cut below.
        if (!a.contains(QLatin1Char('\r'))) a = WrapText(t, cr, separatori, 31);
        t = a;
    }
    // The first two lines are used and a missing second one reads as empty.
    const QStringList righe = t.split(QLatin1Char('\r'));
    QString r1 = righe.value(0), r2 = righe.value(1);
    // A line that ends at its break character is no longer than the
    // column: the trailing blanks go, a word longer than the line is cut.
    while (r1.size() > 32 && r1.endsWith(QLatin1Char(' '))) r1.chop(1);
    // What exceeds the first line goes in front of the second, so it is not lost: when a hyphen
    // falls on character 33, the second line begins with that hyphen.
    if (r1.size() > 32) {
        r2 = r1.mid(32) + r2;
        r1 = r1.left(32);
    }
    return {r1, r2};
}

// Joins the parts that are present, for example "00100 Roma (RM)". Without a province the blank
// left after the city is removed at the end, giving "00100 Roma".
QString CittaCapProvincia(const QString& cap, const QString& citta, const QString& provincia)
{
    QString s;
    if (!cap.isEmpty()) s += cap + QLatin1Char(' ');
    if (!citta.isEmpty()) s += citta + QLatin1Char(' ');
    if (!provincia.isEmpty()) s += QLatin1Char('(') + provincia + QLatin1Char(')');
    while (s.endsWith(QLatin1Char(' '))) s.chop(1);
    return s;
}

// Reads a value embedded in free notes. `tag` is the opening part with its equals sign: with
// "<INDIRIZZO AGG2=" the notes "<INDIRIZZO AGG2=Scala B>" give "Scala B". Without a closing
// bracket the rest of the notes is taken, and without the tag the result is empty.
QString ValoreTagNoteTecniche(const QString& note, const QString& tag)
{
    const qsizetype i = note.indexOf(tag);
    if (i < 0) return QString();
    const qsizetype da = i + tag.size();
    const qsizetype fine = note.indexOf(QLatin1Char('>'), da);
    return fine < 0 ? note.mid(da) : note.mid(da, fine - da);
}

// Empty values are left out instead of being written as empty strings. QJsonObject keeps its keys
// sorted, so the order of `membri` does not reach the text.
QString TestoJSonEtichetta(const std::vector<std::pair<QString, QString>>& membri)
{
    QJsonObject o;
    for (const auto& [nome, valore] : membri)
        if (!valore.isEmpty()) o.insert(nome, valore);
    if (o.isEmpty()) return QStringLiteral("{}");
    // The indented form ends with a line feed. It is removed before the others become CR LF, so
    // the text has no empty last line when it replaces a tag inside a template.
    QString s = QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Indented));
    while (s.endsWith(QLatin1Char('\n'))) s.chop(1);
    s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return s;
}

// The pairs are applied one after the other on the same text, so a value put in by an earlier pair
// is searched for the later tags. The closing bracket belongs to the tag, which keeps
// <DESTINATARIO> from matching inside <DESTINATARIO1>.
QString SostituisciTag(QString testo, const std::vector<std::pair<QString, QString>>& tag)
{
    for (const auto& [t, v] : tag) testo.replace(t, v);
    return testo;
}

// ================================================================ kinds and tables

namespace {

// Builds the columns shared by the three label tables. The flags decide whether the copy wording
// comes before the order wording and whether INFO3 exists. The inserts take their column list from
// this declaration, so a column added here is also named by them.
TableDecl tabellaEtichette(const char* nome, bool info3, bool ordineUltima)
{
    TableDecl t;
    t.name = QString::fromLatin1(nome);
    const char* colonne[][2] = {{"CODICESESSIONE", "INTEGER"},   {"NUMEROPROGRESSIVO", "INTEGER"}, {"RAGSOC1", "VARCHAR(32)"},
                                {"RAGSOC2", "VARCHAR(32)"},      {"INDIRIZZO", "VARCHAR(74)"},     {"CAP", "VARCHAR(10)"},
                                {"CITTA", "VARCHAR(64)"},        {"PROVINCIA", "VARCHAR(2)"},      {"NAZIONE", "VARCHAR(32)"},
                                {"CITTACAPPROVV", "VARCHAR(80)"}, {"CODICECOLLO", "VARCHAR(30)"}};
    for (const auto& c : colonne) t.columns.push_back(Colonna(c[0], c[1]));
    if (ordineUltima) {
        t.columns.push_back(Colonna("DICITURACOPIA", "VARCHAR(20)"));
        t.columns.push_back(Colonna("DICITURAORDINE", "VARCHAR(20)"));
    } else {
        t.columns.push_back(Colonna("DICITURAORDINE", "VARCHAR(20)"));
        t.columns.push_back(Colonna("DICITURACOPIA", "VARCHAR(20)"));
    }
    if (info3) t.columns.push_back(Colonna("INFO3", "VARCHAR(50)"));
    // The report's query and the deletes select by session code, which this index serves.
    t.indexes.push_back(IndexDecl{t.name + QStringLiteral("_SESSIONE"), {QStringLiteral("CODICESESSIONE")}});
    return t;
}

// A queue row stands for one address with its counts, not for one label. The labels and their
// positions are worked out when the queue is printed, from NCOPIE, NETICHPERCOLLO and the start
// position chosen at that moment.
TableDecl codaEtichette()
{
    TableDecl t;
    t.name = QStringLiteral("CODAETICHIND");
    const char* colonne[][2] = {{"UTENTE", "VARCHAR(10)"},       {"RAGSOC1", "VARCHAR(32)"},     {"RAGSOC2", "VARCHAR(32)"},
                                {"INDIRIZZO", "VARCHAR(74)"},    {"CAP", "VARCHAR(10)"},         {"CITTA", "VARCHAR(64)"},
                                {"PROVINCIA", "VARCHAR(4)"},     {"NAZIONE", "VARCHAR(32)"},     {"CITTACAPPROVV", "VARCHAR(80)"},
                                {"NCOPIE", "INTEGER"},           {"NETICHPERCOLLO", "INTEGER"},  {"IDDOC", "INTEGER"},
                                {"LINEADOC", "VARCHAR(10)"},     {"DICITURAORDINE", "VARCHAR(20)"}, {"ESPONITOTALE", "SMALLINT"},
                                {"INFO3", "VARCHAR(50)"}};
    for (const auto& c : colonne) {
        ColumnDecl d = Colonna(c[0], c[1]);
        // Older archives hold these three narrower.
        const QString n = d.name;
        d.widenExisting = n == QLatin1String("INDIRIZZO") || n == QLatin1String("CITTA") || n == QLatin1String("CITTACAPPROVV");
        t.columns.push_back(d);
    }
    t.indexes.push_back(IndexDecl{QStringLiteral("CODAETICHIND_UTENTE"), {QStringLiteral("UTENTE")}});
    return t;
}

} // namespace

// The declaration is built on the first call and lives until the program ends. The label kinds
// keep its address in Tabella, so these functions must go on returning a reference to a static
// object.
const TableDecl& TabellaStDDTEtic()
{
    static const TableDecl t = tabellaEtichette("ST_DDT_ETIC", true, false);
    return t;
}
const TableDecl& TabellaStFTEtic()
{
    static const TableDecl t = tabellaEtichette("ST_FT_ETIC", false, true);
    return t;
}
const TableDecl& TabellaStOrdCEtic()
{
    // The order number and date are added after the shared columns. They are written when
    // NumeroDataDocumento is set, so that flag and these two columns belong together.
    static const TableDecl t = [] {
        TableDecl o = tabellaEtichette("ST_ORDC_ETIC", false, true);
        o.columns.push_back(Colonna("NUMEROORDINE", "VARCHAR(12)"));
        o.columns.push_back(Colonna("DATAORDINE", "DATE"));
        return o;
    }();
    return t;
}
const TableDecl& TabellaCodaEtichInd()
{
    static const TableDecl t = codaEtichette();
    return t;
}

// Registers the same declarations that the dialog checks when it opens, so the general schema and
// that check cannot drift apart.
void DichiaraSchemaEtichetteIndirizzi(Schema& s)
{
    for (const TableDecl* t : {&TabellaStDDTEtic(), &TabellaStFTEtic(), &TabellaStOrdCEtic(), &TabellaCodaEtichInd()})
        s.table(t->name) = *t;
}

// The outgoing and incoming notes share this kind, which has the INFO3 column, wrapped names, the
// order reference, the direct print, the full tag list and the QR label. Whether a document is
// incoming comes from the dialog, through uscente().
const TTipoEtichette& TipoEtichetteDDT()
{
    static const TTipoEtichette t = [] {
        TTipoEtichette k;
        k.Documento = TDocumentoEtichette::DDT;
        k.Tabella = &TabellaStDDTEtic();
        k.Info3 = k.AvvolgiNomi = k.RiferimentoOrdine = k.Diretta = k.TagCompleti = k.EtichettaQR = true;
        k.ChiaveTipoEtichetta = QStringLiteral("StDDT_TipoEtichetta");
        k.TipoGls = QStringLiteral("DDT");
        return k;
    }();
    return t;
}

// SoloIndirizzi switches off the packing list, the queue, the courier and the choice of label
// kind. Both thermal modes answer with the refusal text set here.
const TTipoEtichette& TipoEtichetteOrdC()
{
    static const TTipoEtichette t = [] {
        TTipoEtichette k;
        k.Documento = TDocumentoEtichette::OrdC;
        k.Tabella = &TabellaStOrdCEtic();
        k.SoloIndirizzi = k.NumeroDataDocumento = true;
        k.RifiutoTermica = QStringLiteral("Stampa termica non disponibile negli ordini clienti");
        return k;
    }();
    return t;
}

// ErroreSql makes a failed insert store its statement before the user sees the error. Without
// TagCompleti the split name, the invoice holder and the extra address tags are left as they stand
// in the template.
const TTipoEtichette& TipoEtichetteFatture()
{
    static const TTipoEtichette t = [] {
        TTipoEtichette k;
        k.Documento = TDocumentoEtichette::Fattura;
        k.Tabella = &TabellaStFTEtic();
        k.ErroreSql = true;
        k.ChiaveTipoEtichetta = QStringLiteral("StFatture_TipoEtichetta");
        k.TipoGls = QStringLiteral("FT");
        return k;
    }();
    return t;
}

// ================================================================ component

namespace {

// Reads a column as trimmed text; a missing key gives an empty text, so callers need no test for a
// row that was not found.
QString campo(const QVariantMap& m, const char* n) { return m.value(QString::fromLatin1(n)).toString().trimmed(); }

// The two conversions between acute accent and apostrophe are used on opposite roads: the script
// tags get apostrophes, while INFO3 gets acute accents when it is written to the label table or to
// the queue.
QString senzaAcuti(QString s) { return s.replace(QChar(0x00B4), QLatin1Char('\'')); }
QString conAcuti(QString s) { return s.replace(QLatin1Char('\''), QChar(0x00B4)); }

// The comparison is exact, letter case included. An unknown name raises an exception instead of
// binding a value without its declaration.
const ColumnDecl& colonnaDi(const TableDecl& t, const QString& nome)
{
    for (const ColumnDecl& c : t.columns)
        if (c.name == nome) return c;
    throw std::invalid_argument(("colonna sconosciuta " + nome).toStdString());
}

const QString kSolaLettura =
    QStringLiteral("Il profilo dell'utente consente la sola consultazione: l'operazione non è consentita");

const QString kErroreRiversamento =
    QStringLiteral("Errore interno durante il riversamento dei dati nella tabella temporanea di stampa etichette");

} // namespace

// Adds the controls below the rows the dialog's grid already has, `r` being the next free row. The
// grid must already belong to a widget, because that widget becomes the parent of the controls and
// deletes them. The component itself is a child of the dialog and works on it through a reference.
TEtichetteIndirizzi::TEtichetteIndirizzi(TStampaDocumentoForm& dialogo, const TTipoEtichette& tipo, QGridLayout* layout)
    : QObject(&dialogo), d_(dialogo), tipo_(tipo)
{
    QWidget* padre = layout->parentWidget();
    int r = layout->rowCount();
    auto spin = [&](int da, int a, int v) {
        auto* s = new QSpinBox(padre);
        s->setRange(da, a);
        s->setValue(v);
        return s;
    };
    auto pulsante = [&](const QString& testo) {
        auto* b = new QPushButton(testo, padre);
        // Keeps the Enter key in a field of the dialog from pressing one of these buttons and
        // starting a print.
        b->setAutoDefault(false);
        return b;
    };
    LabelNEticPartenza = new QLabel(QStringLiteral("N° etichetta partenza"), padre);
    // The range matches the four positions that ProssimaPosizione cycles through.
    EditNEticPartenza = spin(1, 4, 1);
    layout->addWidget(LabelNEticPartenza, r, 0);
    layout->addWidget(EditNEticPartenza, r++, 1);
    CheckEsponiTotColli = new QCheckBox(QStringLiteral("Esponi totale colli"), padre);
    CheckEsponiTotColli->setChecked(true);
    LabelTotEtichSt = new QLabel(QStringLiteral("0"), padre);
    layout->addWidget(CheckEsponiTotColli, r, 0);
    layout->addWidget(LabelTotEtichSt, r++, 1);
    CheckEditaReportEticInd = new QCheckBox(QStringLiteral("Edita report etic."), padre);
    layout->addWidget(CheckEditaReportEticInd, r++, 0, 1, 2);
    CheckCopiaSuClipboard = new QCheckBox(QStringLiteral("Copia su clipboard"), padre);
    layout->addWidget(CheckCopiaSuClipboard, r++, 0, 1, 2);
    RadioTipoEtichetta = new TRadioGroup(QStringLiteral("Tipo etichetta"),
                                         {QStringLiteral("Indirizzo"), QStringLiteral("GLS"), QStringLiteral("Indirizzo+GLS")}, 3, padre);
    RadioTipoEtichetta->setItemIndex(0);
    layout->addWidget(RadioTipoEtichetta, r++, 0, 1, 2);
    {
        auto* riga = new QHBoxLayout;
        ButtonStampaEtichetta = pulsante(QStringLiteral("&1. Stampa Etich."));
        ButtonHelpStampaEtichetta = pulsante(QStringLiteral("?"));
        ButtonHelpStampaEtichetta->setMaximumWidth(30);
        riga->addWidget(ButtonStampaEtichetta);
        riga->addWidget(ButtonHelpStampaEtichetta);
        layout->addLayout(riga, r++, 0, 1, 2);
    }
    {
        auto* riga = new QHBoxLayout;
        ButtonAggCodaEtich = pulsante(QStringLiteral("&2. Agg. a coda"));
        ButtonStampaCodaEtic = pulsante(QStringLiteral("&3. Stampa coda"));
        ButtonAzzeraCodaEtic = pulsante(QStringLiteral("&4. Azzera coda"));
        riga->addWidget(ButtonAggCodaEtich);
        riga->addWidget(ButtonStampaCodaEtic);
        riga->addWidget(ButtonAzzeraCodaEtic);
        layout->addLayout(riga, r++, 0, 1, 2);
    }
    StaticTotEtichCoda = new QLabel(QStringLiteral("Totale etichette in coda:"), padre);
    LabelTotEtichCoda = new QLabel(QStringLiteral("0"), padre);
    LabelTotEtichCoda->setStyleSheet(QStringLiteral("color: teal; font-weight: bold"));
    layout->addWidget(StaticTotEtichCoda, r, 0);
    layout->addWidget(LabelTotEtichCoda, r++, 1);
    // These controls are created for the kinds with a QR label and for no other, so code that uses
    // them has to look at EtichettaQR first.
    if (tipo_.EtichettaQR) {
        auto* riga = new QHBoxLayout;
        ButtonStampaQrCode = pulsante(QStringLiteral("Stampa QRcode"));
        ButtonStampaQrCodeHelp = pulsante(QStringLiteral("?"));
        ButtonStampaQrCodeHelp->setMaximumWidth(30);
        SpinEditCopieQRCode = spin(1, 999, 1);
        riga->addWidget(ButtonStampaQrCode);
        riga->addWidget(ButtonStampaQrCodeHelp);
        riga->addWidget(new QLabel(QStringLiteral("N° ripetizioni"), padre));
        riga->addWidget(SpinEditCopieQRCode);
        layout->addLayout(riga, r++, 0, 1, 2);
        CheckBox1 = new QCheckBox(QStringLiteral("Copia su clipboard l'ultimo script inviato alla stampante (opzione per gli "
                                                 "addetti alle personalizzazioni)"),
                                  padre);
        layout->addWidget(CheckBox1, r++, 0, 1, 2);
        connect(ButtonStampaQrCode, &QPushButton::clicked, this, [this] { plat::runGuarded([&] { ButtonStampaQrCodeClick(); }); });
        connect(ButtonStampaQrCodeHelp, &QPushButton::clicked, this,
                [this] { plat::runGuarded([&] { ButtonStampaQrCodeHelpClick(); }); });
    }

    // The controls that do not apply are created and then hidden, not left out, so the shared code
    // can read and enable them without testing for null. CheckNoAnteprimaEtic is the opposite
    // case: it exists in this branch alone, and StampaEtichettaWindows tests the pointer.
    if (tipo_.SoloIndirizzi) {
        CheckNoAnteprimaEtic = new QCheckBox(QStringLiteral("No anteprima etic."), padre);
        layout->addWidget(CheckNoAnteprimaEtic, r++, 0, 1, 2);
        for (QWidget* c : std::initializer_list<QWidget*>{CheckEsponiTotColli, LabelTotEtichSt, CheckCopiaSuClipboard, RadioTipoEtichetta,
                                                          ButtonHelpStampaEtichetta, ButtonAggCodaEtich, ButtonStampaCodaEtic,
                                                          ButtonAzzeraCodaEtic, StaticTotEtichCoda, LabelTotEtichCoda})
            c->hide();
    }

    connect(ButtonStampaEtichetta, &QPushButton::clicked, this, [this] {
        plat::runGuarded([&] {
            // The courier's refusal comes before the question.
            if (!CorriereAccetta()) return;
            // Goes straight to stampaPerTipo because StampaEtichetta would ask the courier a
            // second time.
            if (Conferma(QStringLiteral("Stampare le etichette?"))) stampaPerTipo();
        });
    });
    connect(ButtonHelpStampaEtichetta, &QPushButton::clicked, this,
            [this] { plat::runGuarded([&] { ButtonHelpStampaEtichettaClick(); }); });
    connect(ButtonAggCodaEtich, &QPushButton::clicked, this, [this] { plat::runGuarded([&] { ButtonAggCodaEtichClick(); }); });
    connect(ButtonStampaCodaEtic, &QPushButton::clicked, this, [this] { plat::runGuarded([&] { ButtonStampaCodaEticClick(); }); });
    connect(ButtonAzzeraCodaEtic, &QPushButton::clicked, this, [this] { plat::runGuarded([&] { ButtonAzzeraCodaEticClick(); }); });
    // The clicked signal comes from the user and not from setChecked. A change made by the code
    // does not update the other controls, so Inizializza calls the handler itself at its end.
    for (QCheckBox* c : {d_.CheckStampaEtichetta, CheckEditaReportEticInd, CheckEsponiTotColli})
        connect(c, &QCheckBox::clicked, this, [this] { plat::runGuarded([&] { CheckStampaEtichettaClick(); }); });
    for (QRadioButton* b : RadioTipoEtichetta->findChildren<QRadioButton*>())
        connect(b, &QRadioButton::clicked, this, [this] { plat::runGuarded([&] { TipoEtichettaChange(); }); });
}

// The print session is released first, while the other members and the dialog reference can still
// be used.
TEtichetteIndirizzi::~TEtichetteIndirizzi() { sessione_.reset(); }

TTabXForm* TEtichetteIndirizzi::ctx() const { return d_.Contesto(); }
TDataModuleLert* TEtichetteIndirizzi::dm() const { return d_.ModuloDocumenti(); }
QString TEtichetteIndirizzi::tabX(const QString& nome, bool perUtente) const { return dm()->ValoreTabX(nome, perUtente).trimmed(); }
bool TEtichetteIndirizzi::uscente() const { return !d_.Carico; }

// Order matters here: the settings are read first, then each control is shown or hidden by mode,
// then the restricted profile hides what the previous steps showed, and the enabling rules run
// last. The tables are prepared before the queue is counted.
void TEtichetteIndirizzi::Inizializza()
{
    ModoStEticInd = tabX(QStringLiteral("ModoStEticInd"));
    // An unset mode means "W", the road through the report engine.
    if (ModoStEticInd.isEmpty()) ModoStEticInd = QStringLiteral("W");
    AbilitaPackingList = !tipo_.SoloIndirizzi && tabX(QStringLiteral("AbilitaPackingList")) == QLatin1String("1");
    // Profiles above 100 may print but not change stored data: the queue, the cartons and the
    // saved start position. Profile 202 is one of them, and the label controls are hidden from it
    // as well.
    SolaLettura = ctx()->ProfiloSicurezzaUtente() > 100;
    const bool w = ModoStEticInd == QLatin1String("W");
    if (tipo_.SoloIndirizzi) {
        // The sheet's options in mode "W" only; the first position 1.
        for (QWidget* c : std::initializer_list<QWidget*>{CheckEditaReportEticInd, LabelNEticPartenza, EditNEticPartenza,
                                                          CheckNoAnteprimaEtic})
            c->setVisible(w);
        // Every mode prints the table: it is made whatever the mode.
        StEtic_CheckTabella();
        CheckStampaEtichettaClick();
        return;
    }
    // The stored start position is forced into 1 to 4 before it reaches the control.
    EditNEticPartenza->setValue(qBound(1, InteroStampa(tabX(QStringLiteral("NumeroEtichettaIniziale")), 1), 4));
    for (QWidget* c : std::initializer_list<QWidget*>{CheckEditaReportEticInd, LabelNEticPartenza, EditNEticPartenza,
                                                      ButtonAggCodaEtich, ButtonStampaCodaEtic, ButtonAzzeraCodaEtic,
                                                      StaticTotEtichCoda, LabelTotEtichCoda})
        c->setVisible(w);
    CheckCopiaSuClipboard->setVisible(ModoStEticInd == QLatin1String("T"));
    CheckEsponiTotColli->setVisible(AbilitaPackingList);
    LabelTotEtichSt->setVisible(AbilitaPackingList);
    // The parcels: the live cartons of the packing list when it has some.
    const QString linea = campo(LeggiRiga(ctx(), QStringLiteral("SELECT LINEA FROM ") + checkedIdentifier(d_.TabellaDocumento) +
                                                     QStringLiteral(" WHERE ID = :ID"),
                                          {{QStringLiteral("ID"), d_.IdDocumento.toLongLong()}}),
                                "LINEA");
    if (AbilitaPackingList) {
        // Starting from the number of cartons already stored makes an unchanged print a reprint:
        // CheckColliPkList finds the two counts equal and adds nothing. The preset stops at 999
        // and applies to the DDT kind; the invoices keep the count set by the dialog.
        const int cartoni = dm()->TotPkListColli(d_.IdDocumento, linea);
        LabelTotEtichSt->setText(QString::number(cartoni));
        if (cartoni > 0 && tipo_.Documento == TDocumentoEtichette::DDT) d_.EditNumEtichette->setValue(qMin(cartoni, 999));
    }
    // The label kind of the user's last print (outgoing documents only).
    RadioTipoEtichetta->setItemIndex(uscente() ? qBound(0, InteroStampa(tabX(tipo_.ChiaveTipoEtichetta, true), 0), 2) : 0);
    // The queue's table is checked in each mode of this branch, the label table here in mode "W"
    // alone, since the other modes normally print from a script.
    CheckTabCodaEtichInd();
    if (w) StEtic_CheckTabella();
    // Has to follow the setVisible calls above, which would bring the controls back.
    // CheckStampaEtichettaClick tests the same profile for the same reason.
    if (ctx()->ProfiloSicurezzaUtente() == 202) {
        for (QWidget* c : std::initializer_list<QWidget*>{LabelNEticPartenza, EditNEticPartenza, CheckEditaReportEticInd,
                                                          CheckEsponiTotColli, LabelTotEtichSt, CheckCopiaSuClipboard,
                                                          RadioTipoEtichetta, ButtonStampaEtichetta, ButtonHelpStampaEtichetta,
                                                          ButtonAggCodaEtich, ButtonStampaCodaEtic, ButtonAzzeraCodaEtic,
                                                          StaticTotEtichCoda, LabelTotEtichCoda})
            c->hide();
    }
    if (w) aggiornaCoda();
    CheckStampaEtichettaClick();
}

// The choice is stored for the user under a key of the document kind. An incoming document offers
// no choice, so it must not overwrite the one made on outgoing documents.
void TEtichetteIndirizzi::SalvaTipoEtichetta()
{
    if (!uscente()) return;
    dm()->SettaValoreTabX(tipo_.ChiaveTipoEtichetta, QString::number(RadioTipoEtichetta->itemIndex()), true);
}

// ---------------------------------------------------------------- enabling

void TEtichetteIndirizzi::CheckStampaEtichettaClick()
{
    // Applies the dialog's label check box to the controls of this component. Kinds with addresses
    // only have no such choice and count as switched on.
    const bool si = tipo_.SoloIndirizzi || d_.CheckStampaEtichetta->isChecked();
    for (QWidget* c : std::initializer_list<QWidget*>{d_.EditNumEtichette, EditNEticPartenza, d_.LabelCopieEticPerCollo,
                                                      d_.EditCopieEticPerCollo, ButtonStampaEtichetta, CheckCopiaSuClipboard,
                                                      ButtonHelpStampaEtichetta})
        c->setEnabled(si);
    // The layout designer writes the shared label layout.
    CheckEditaReportEticInd->setEnabled(si && !d_.SolaLettura);
    // TotaleBloccato is set when a reprint changes the number of cartons, and from then on the
    // total must stay off whatever the user clicks.
    CheckEsponiTotColli->setEnabled(si && !TotaleBloccato);
    if (tipo_.SoloIndirizzi) return;
    // Changing the visibility outside mode "W" or for profile 202 would show controls that
    // Inizializza has hidden. A read-only user can still print the queue but not add to it or
    // empty it.
    if (ModoStEticInd == QLatin1String("W") && ctx()->ProfiloSicurezzaUtente() != 202) {
        ButtonStampaCodaEtic->setEnabled(si);
        ButtonAggCodaEtich->setEnabled(si && !SolaLettura);
        ButtonAzzeraCodaEtic->setEnabled(si && !SolaLettura);
        StaticTotEtichCoda->setVisible(si);
        LabelTotEtichCoda->setVisible(si);
    }
    if (ctx()->ProfiloSicurezzaUtente() == 202) return;
    if (!uscente()) {
        RadioTipoEtichetta->hide();
        return;
    }
    RadioTipoEtichetta->setVisible(si);
    // Runs last because it takes back part of what was just enabled: with courier labels alone the
    // counts and the start position do not apply.
    TipoEtichettaChange();
}

// Item 1 is the courier's label alone, whose number does not depend on these fields. Items 0 and 2
// print address labels and keep the fields usable.
void TEtichetteIndirizzi::TipoEtichettaChange()
{
    const bool indirizzo = RadioTipoEtichetta->itemIndex() != 1;
    const bool si = d_.CheckStampaEtichetta->isChecked();
    CheckEsponiTotColli->setEnabled(si && indirizzo && !TotaleBloccato);
    for (QWidget* c : std::initializer_list<QWidget*>{d_.EditNumEtichette, EditNEticPartenza, d_.EditCopieEticPerCollo})
        c->setEnabled(si && indirizzo);
}

// ---------------------------------------------------------------- dispatch

int TEtichetteIndirizzi::tipoEtichetta() const { return !tipo_.SoloIndirizzi && uscente() ? RadioTipoEtichetta->itemIndex() : 0; }

// Printing without a question, with the courier's check first. The button asks for confirmation
// between the same two steps.
void TEtichetteIndirizzi::StampaEtichetta()
{
    if (CorriereAccetta()) stampaPerTipo();
}

// Asks the courier window for its settings and leaves them in `p`, where the caller finds
// ModoStampa and Stampante. False means that printing must stop. Refused settings and a missing
// printer are shown to the user here, so the caller adds no message of its own.
bool TEtichetteIndirizzi::parametriCorriere(TRichiestaApertura& p, bool soloMessaggio)
{
    if (!ApriFinestra(Finestre::GlsItaPrint, p)) return false;
    if (!p.Esito) {
        Avviso((soloMessaggio ? QString() : QStringLiteral("Operazione non consentita\r\n")) +
               p.Valori[QStringLiteral("Messaggio")].toString());
        return false;
    }
    // A label that could not be printed is known before the shipment is
    // stored and sent to the courier.
    const QString rifiutoStampante = StampanteCorriereMancante(p.Valori[QStringLiteral("ModoStampa")].toString().trimmed(),
                                                               p.Valori[QStringLiteral("Stampante")].toString().trimmed());
    if (!rifiutoStampante.isEmpty()) {
        Avviso(QStringLiteral("Operazione non consentita\r\n") + rifiutoStampante);
        return false;
    }
    return true;
}

// The request holds pointers into `slot`, so the slot has to outlive it. Callers keep one slot for
// two requests in a row, and the second one works with the context and module found in it after
// the first.
TRichiestaApertura TEtichetteIndirizzi::richiestaCorriere(TSlotCorriere& slot, const QString& modo)
{
    TRichiestaApertura r;
    r.SlotContesto = &slot.Contesto;
    r.SlotModulo = &slot.Modulo;
    r.Padre = &d_;
    r.Modo = modo;
    return r;
}

// Answers true at once when the chosen kind involves no courier. Otherwise the settings are
// checked first and then the document itself with the "Verifica" request, so a refusal arrives
// before an address label is printed. Each false answer that follows a check has already been
// explained to the user.
bool TEtichetteIndirizzi::CorriereAccetta()
{
    const int k = tipoEtichetta();
    if (k != 1 && k != 2) return true;
    TSlotCorriere slot{ctx(), dm()};
    TRichiestaApertura p = richiestaCorriere(slot, QStringLiteral("Parametri"));
    // Address labels on the courier's output tell its settings' message alone.
    if (!parametriCorriere(p, k == 2 && tabX(QStringLiteral("StEticIndSuStGLS"), true) == QLatin1String("1"))) return false;
    TRichiestaApertura r = richiestaCorriere(slot, QStringLiteral("Verifica"));
    r.Codice = d_.IdDocumento;
    r.Valori[QStringLiteral("Kind")] = tipo_.TipoGls;
    try {
        if (!ApriFinestra(Finestre::GlsItaPrint, r)) return false;
    } catch (const std::exception&) {
        Errore(QStringLiteral("Operazione non riuscita\r\n") + plat::exceptionText(std::current_exception()));
        return false;
    }
    // The presence of the key decides, not its text: an empty reason is still a refusal.
    if (r.Valori.count(QStringLiteral("Rifiuto"))) {
        Avviso(QStringLiteral("Operazione non consentita\r\n") + r.Valori[QStringLiteral("Rifiuto")].toString());
        return false;
    }
    return true;
}

void TEtichetteIndirizzi::stampaPerTipo()
{
    // Orders have one road, the report engine, for mode "QJW" too; the two thermal modes show the
    // refusal text of the kind.
    if (tipo_.SoloIndirizzi) {
        if (ModoStEticInd == QLatin1String("T") || ModoStEticInd == QLatin1String("T24")) Avviso(tipo_.RifiutoTermica);
        else StampaEtichettaWindows();
        return;
    }
    const int k = tipoEtichetta();
    // Kind 0 prints addresses, 1 the courier's labels and 2 both, addresses first. The address
    // part can go to the user's label output or, for kind 2 with the StEticIndSuStGLS setting at
    // "1", to the courier's own output.
    if (k == 0 || k == 2) {
        if (k == 2 && tabX(QStringLiteral("StEticIndSuStGLS"), true) == QLatin1String("1")) {
            // The courier's settings decide the output; a failed check
            // prints nothing at all.
            TTabXForm* c = ctx();
            TRichiestaApertura r;
            r.SlotContesto = &c;
            r.Padre = &d_;
            r.Modo = QStringLiteral("Parametri");
            if (!ApriFinestra(Finestre::GlsItaPrint, r)) return;
            if (!r.Esito) {
                Avviso(r.Valori[QStringLiteral("Messaggio")].toString());
                // Leaves the whole method, so the courier's labels below are skipped as well.
                return;
            }
            const QString modo = r.Valori[QStringLiteral("ModoStampa")].toString().trimmed();
            const QString stampante = r.Valori[QStringLiteral("Stampante")].toString().trimmed();
            // Same choice as for the ordinary output, but with the mode and printer the courier's
            // settings gave back. The print service uses its own printer number, read from a
            // setting of the user.
            if (modo == QLatin1String("QJW"))
                StampaEtichettaSireloVykPrint(InteroStampa(tabX(QStringLiteral("Lert_SireloVykPrint_StampanteEticGLSITA"), true), 0));
            else
                StampaEtichettaTermica(modo == QLatin1String("T24"), stampante);
        } else if (ModoStEticInd == QLatin1String("W")) {
            StampaEtichettaWindows();
        } else if (ModoStEticInd == QLatin1String("QJW")) {
            StampaEtichettaSireloVykPrint(InteroStampa(tabX(QStringLiteral("Lert_SireloVykPrint_Stampante"), true), 0));
        } else {
            // Any mode other than "W" and "QJW" ends here. The flag separates "T24", which has its
            // own printing class, from the raw jobs used for the rest.
            StampaEtichettaTermica(ModoStEticInd == QLatin1String("T24"), d_.StampanteEtichette);
        }
    }
    if (k == 1 || k == 2) StampaEtichetteGLS();
}

// The first printer that is set wins: the one for labels, the dialog's default, then the default
// device. The last one may itself be empty.
QString TEtichetteIndirizzi::etichettaPrinter() const
{
    if (!d_.StampanteEtichette.isEmpty()) return d_.StampanteEtichette;
    if (!d_.StampanteDefault.isEmpty()) return d_.StampanteDefault;
    return d_.DevicePredefinito;
}

QString TEtichetteIndirizzi::GetEtichetLBL() const
{
    return PercorsoModelloEtichettaIn(ctx()->GetV(QStringLiteral("BinDir")), QStringLiteral("Etichet.LBL"));
}

QString TEtichetteIndirizzi::GetEticIndCliTXT() const
{
    return PercorsoModelloEtichettaIn(ctx()->GetV(QStringLiteral("BinDir")), QStringLiteral("EticIndCli.TXT"));
}

// ---------------------------------------------------------------- the address

namespace {

// The address of the labels: the destination's when it has a name (with
// `idem`, a name other than "IDEM" in any letter case), else the party's,
// read by `parte` only then.
TIndirizzoEtichetta indirizzoDi(const QVariantMap& t, const std::function<QVariantMap()>& parte, bool idem)
{
    TIndirizzoEtichetta a;
    a.Linea = campo(t, "LINEA");
    const QString dest = campo(t, "RAGSOCDEST");
    if (!dest.isEmpty() && !(idem && dest.toUpper() == QLatin1String("IDEM"))) {
        // The two sources are not mixed: once the destination has a name, its empty address fields
        // stay empty and are not filled from the customer or supplier.
        a.RagSoc = dest;
        a.Indirizzo = campo(t, "INDIRIZZODEST");
        a.Cap = campo(t, "CAPDEST");
        a.Citta = campo(t, "CITTADEST");
        a.Provincia = campo(t, "PROVINCIADEST");
        a.Nazione = campo(t, "NAZIONEDEST");
        return a;
    }
    const QVariantMap p = parte();
    a.RagSoc = campo(p, "RAGSOC");
    a.Indirizzo = campo(p, "INDIRIZZO");
    // The street number is a column of its own in the party's record and is joined here, for
    // example "Via Roma, 12". The destination address is taken as it is stored.
    if (!campo(p, "NUMEROCIVICO").isEmpty()) a.Indirizzo += QStringLiteral(", ") + campo(p, "NUMEROCIVICO");
    a.Cap = campo(p, "CAP");
    a.Citta = campo(p, "CITTA");
    a.Provincia = campo(p, "PROVINCIA");
    a.Nazione = campo(p, "NAZIONE");
    return a;
}

} // namespace

QVariantMap TEtichetteIndirizzi::leggiTestata()
{
    return LeggiRiga(ctx(), QStringLiteral("SELECT * FROM ") + checkedIdentifier(d_.TabellaDocumento) + QStringLiteral(" WHERE ID = :ID"),
                     {{QStringLiteral("ID"), d_.IdDocumento.toLongLong()}});
}

QVariantMap TEtichetteIndirizzi::leggiParte(const QVariantMap& t)
{
    // The dialog's party type decides both the table and the code column of the header. Any value
    // other than "F" is treated as a customer.
    const bool fornitore = d_.TipoCliFor == QLatin1String("F");
    return LeggiRiga(ctx(), fornitore ? QStringLiteral("SELECT * FROM FORNITO WHERE CODICE = :C")
                                      : QStringLiteral("SELECT * FROM CLIENTI WHERE CODICE = :C"),
                     {{QStringLiteral("C"), fornitore ? campo(t, "CODICEFORNITORE") : campo(t, "CODICECLIENTE")}});
}

TIndirizzoEtichetta TEtichetteIndirizzi::LeggiIndirizzo()
{
    const QVariantMap t = leggiTestata();
    // The party is read through the lambda, so a document with a named destination costs no second
    // query. This road treats the name "IDEM" as no destination, which GetScriptEtichetta does
    // not.
    TIndirizzoEtichetta a = indirizzoDi(t, [&] { return leggiParte(t); }, true);
    // INFO3 keeps its blanks, unlike the other fields, and is read for outgoing documents of the
    // kind that has the column.
    if (tipo_.Info3 && uscente()) a.Info3 = t.value(QStringLiteral("INFO3")).toString();
    a.Numero = campo(t, "NDOCUMENTO");
    a.Data = t.value(QStringLiteral("DATADOCUMENTO")).toDate();
    return a;
}

QString TEtichetteIndirizzi::DicituraOrdine()
{
    // Empty unless the kind wants the order reference, the packing list is active and the document
    // is outgoing; the query is then not run.
    if (!tipo_.RiferimentoOrdine || !AbilitaPackingList || !uscente()) return QString();
    // Looks at the first article row alone, in row number order: its order movement leads to the
    // order's INFO1, its article to the first classification. If that row has no order the wording
    // is empty, even when later rows have one.
    const QVariantMap m = LeggiRiga(
        ctx(),
        QStringLiteral("SELECT FIRST 1 O.INFO1, C1.DESCRIZIONE1 FROM RIGHEDDT R "
                       "LEFT JOIN MOVORD M ON M.ID = R.RIFMOVORD "
                       "LEFT JOIN ORDC O ON O.ID = M.RIFIDDOC "
                       "LEFT JOIN ANAMAG A ON A.CODICE = R.CODICEARTICOLO AND "
                       "(A.ESTENSIONE = R.ESTENSIONECODICE OR (A.ESTENSIONE IS NULL AND R.ESTENSIONECODICE IS NULL)) "
                       "LEFT JOIN CLASSIFICAZIONE1 C1 ON C1.DESCRIZIONE = A.CLASSIFICAZIONE1 "
                       "WHERE R.CODICEDOCUMENTO = :ID AND R.CODICEARTICOLO IS NOT NULL ORDER BY R.NRIGA"),
        {{QStringLiteral("ID"), d_.IdDocumento.toLongLong()}});
    QString s = campo(m, "INFO1");
    if (s.isEmpty()) return QString();
    const QString c1 = campo(m, "DESCRIZIONE1");
    // INFO1 "A12" with the description "Bianco" gives "A12-Bia".
    if (!c1.isEmpty()) s += QLatin1Char('-') + c1.left(3);
    return s;
}

QString TEtichetteIndirizzi::codiceCollo(const QString& idDoc, const QString& linea, int collo,
                                        std::map<std::pair<QString, int>, QString>& cache)
{
    // The code of a carton is asked once per document and parcel and then taken from `cache`, so
    // the copies of a parcel carry the same code without further calls. An empty code is
    // remembered too. The caller owns the cache, which lives for one filling of the table.
    if (!AbilitaPackingList) return QString();
    const auto chiave = std::make_pair(idDoc, collo);
    const auto trovato = cache.find(chiave);
    if (trovato != cache.end()) return trovato->second;
    QString codice;
    dm()->OttieniCodicePkListColli(idDoc, linea, collo, codice);
    cache[chiave] = codice;
    return codice;
}

// ---------------------------------------------------------------- label table

namespace {

// The table holds every declared column, the widened ones at least as wide
// as declared: asked of the catalogue alone, so that an up-to-date archive
// opens the dialog without reading its whole schema.
bool tabellaAggiornata(plat::Database& db, const TableDecl& t)
{
    // Once found up to date, an archive's table is not asked again while
    // the program runs (every opening of a print dialog would).
    static std::set<QString> aggiornate;
    const QString chiave = db.databaseName + QLatin1Char('|') + t.name;
    if (aggiornate.count(chiave)) return true;
    TransazioneLettura tr(&db);
    plat::Statement q(&db, tr.get());
    // The catalogue pads its names with blanks, hence the TRIM. The character length is compared,
    // not the byte length, because the declarations count characters and a multi-byte character
    // set would make the two differ. Columns without a character length are noted with 0.
    q.setSql(QStringLiteral("SELECT TRIM(R.RDB$FIELD_NAME), F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R "
                            "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = :T"));
    q.setParam(QStringLiteral("T"), t.name);
    std::map<QString, int> larghezze;
    for (q.execQuery(); !q.eof(); q.next())
        larghezze[q.field(0).asString().toUpper()] = q.field(1).isNull() ? 0 : q.field(1).asInteger();
    q.close();
    static const QRegularExpression varchar(QStringLiteral("^VARCHAR\\((\\d+)\\)$"), QRegularExpression::CaseInsensitiveOption);
    for (const ColumnDecl& c : t.columns) {
        const auto trovata = larghezze.find(c.name.toUpper());
        if (trovata == larghezze.end()) return false;
        const QRegularExpressionMatch m = varchar.match(c.type.trimmed());
        // Width counts only for a VARCHAR column marked for widening. A CITTA stored with 30
        // characters against 64 declared sends the table to the full check, while one stored wider
        // than declared passes.
        if (c.widenExisting && m.hasMatch() && trovata->second < m.captured(1).toInt()) return false;
    }
    // Only a positive answer is remembered. A table found out of date is asked again at the next
    // opening, after the full check has had its chance to change it.
    aggiornate.insert(chiave);
    return true;
}

} // namespace

bool TEtichetteIndirizzi::StEtic_CheckTabella()
{
    // The quick look at the catalogue settles the usual case. When it finds a difference or fails,
    // PreparaTabelleStampa does the full work with the two messages given for creation and update.
    const QString nome = tipo_.Tabella->name;
    try {
        if (tabellaAggiornata(ctx()->IBDatabase1, *tipo_.Tabella)) return true;
    } catch (const std::exception&) {
        // The full check below reports what is wrong.
    }
    const TEsitoTabelleStampa e = PreparaTabelleStampa(
        ctx()->IBDatabase1, {*tipo_.Tabella}, true,
        {QStringLiteral("Errore interno durante la creazione della tabella di appoggio per la stampa \"") + nome + QStringLiteral("\""),
         QStringLiteral("Errore interno durante l'aggiornamento della tabella di appoggio per la stampa \"") + nome +
             QStringLiteral("\"")});
    return e == TEsitoTabelleStampa::Pronte;
}

void TEtichetteIndirizzi::CheckTabCodaEtichInd()
{
    // Same two steps as for the label table, but the outcome is not returned: the dialog opens
    // even if the queue's table could not be prepared.
    try {
        if (tabellaAggiornata(ctx()->IBDatabase1, TabellaCodaEtichInd())) return;
    } catch (const std::exception&) {
    }
    PreparaTabelleStampa(ctx()->IBDatabase1, {TabellaCodaEtichInd()}, true,
                         {QStringLiteral("Errore interno durante la creazione della tabella CODAETICHIND (coda di stampa delle etichette)"),
                          QStringLiteral("Errore interno durante l'aggiornamento della tabella CODAETICHIND (coda di stampa delle "
                                         "etichette):")});
}

// Deletes the rows of the current session, if there is one. The code is read beforehand because
// EliminaSessione is handed the session pointer itself. When the delete fails the code is kept in
// sessioniRimaste_, and the next print tries it again.
bool TEtichetteIndirizzi::StEtic_SvuotaTabella()
{
    if (!sessione_) return true;
    const int codice = sessione_->Codice();
    if (EliminaSessione(sessione_)) return true;
    sessioniRimaste_ << codice;
    return false;
}

// Deletes the rows left by earlier failures in one go. The list is cleared after the statements
// succeeded, so a new failure keeps each code for another attempt and the caller starts no new
// session.
bool TEtichetteIndirizzi::eliminaSessioniRimaste()
{
    if (sessioniRimaste_.isEmpty()) return true;
    try {
        EseguiInTransazione(ctx()->IBDatabase1, [&](plat::Statement& st) {
            st.setSql(QStringLiteral("DELETE FROM ") + tipo_.Tabella->name + QStringLiteral(" WHERE CODICESESSIONE = :S"));
            for (const int codice : sessioniRimaste_) {
                st.setParam(QStringLiteral("S"), codice);
                st.execute();
            }
        });
    } catch (const std::exception&) {
        Errore(QStringLiteral("Errore interno durante l'azzeramento della tabella di appoggio per la stampa etichette:") +
               QLatin1Char('\n') + plat::exceptionText(std::current_exception()));
        return false;
    }
    sessioniRimaste_.clear();
    return true;
}

namespace {

// The columns of a label row of the kind.
QStringList colonneEtichetta(const TableDecl& t)
{
    QStringList l;
    for (const ColumnDecl& c : t.columns) l << c.name;
    return l;
}

// "p di n" on the label of parcel p, or one blank when the total is not
// shown.
QString dicituraCopia(int collo, const QString& totale, bool esponi)
{
    // Parcel 2 with the total "5" gives "2 di 5".
    return esponi ? QString::number(collo) + QStringLiteral(" di ") + totale : QStringLiteral(" ");
}

} // namespace

// Called from the catch blocks of the two fillings, with the session still present. An error while
// undoing is swallowed, so that the user sees the one message about the filling.
void TEtichetteIndirizzi::riempimentoFallito()
{
    const TableDecl& t = *tipo_.Tabella;
    if (tipo_.ErroreSql) SalvaErroreSql(TestoInserimento(t.name, colonneEtichetta(t)));
    try {
        sessione_->Annulla();
    } catch (const std::exception&) {
    }
    Errore(kErroreRiversamento);
}

bool TEtichetteIndirizzi::nuovaSessione()
{
    // A delete that fails now has been shown: it is not tried twice.
    if (!StEtic_SvuotaTabella() || !eliminaSessioniRimaste()) return false;
    // The new code marks the rows that follow and is kept in CodiceSessioneEtichette, because the
    // report's query selects by it. Sessions of other users in the same table are therefore not
    // printed.
    sessione_ = std::make_unique<TSessioneStampa>(ctx(), TEliminazioneSessione::OgniTabella);
    sessione_->UsaTabella(tipo_.Tabella->name);
    CodiceSessioneEtichette = sessione_->Codice();
    return true;
}

bool TEtichetteIndirizzi::StEtic_PopolaTabella()
{
    // The cartons first: a refusal writes nothing.
    if (AbilitaPackingList && !d_.EtichettaDiretta && !CheckColliPkList()) {
        // A refused carton change also removes the rows of the previous session, so no old labels
        // stay behind in the table.
        StEtic_SvuotaTabella();
        return false;
    }
    // The address and the order wording are read before the session starts, so a failure while
    // reading them leaves no new session to undo.
    const TIndirizzoEtichetta a = LeggiIndirizzo();
    const QString ordine = DicituraOrdine();
    if (!nuovaSessione()) return false;
    const auto [r1, r2] = RigheRagioneSociale(a.RagSoc, tipo_.AvvolgiNomi);
    const QString ccp = CittaCapProvincia(a.Cap, a.Citta, a.Provincia);
    const int colli = d_.EditNumEtichette->value();
    const QString totale = d_.EditNumEtichette->text();
    const bool esponi = CheckEsponiTotColli->isChecked();
    // The direct form needs both the dialog's request and a kind that supports it; otherwise the
    // full list of positions is written.
    const std::vector<TPosizioneEtichetta> posizioni =
        PosizioniEtichette(EditNEticPartenza->value(), colli, d_.EditCopieEticPerCollo->value(), d_.EtichettaDiretta && tipo_.Diretta);
    std::map<std::pair<QString, int>, QString> cartoni;
    const TableDecl& t = *tipo_.Tabella;
    TScritturaStampa w(*sessione_, t, colonneEtichetta(t), false);
    try {
        for (const TPosizioneEtichetta& p : posizioni) {
            w.ImpostaTalQuale(QStringLiteral("CODICESESSIONE"), CodiceSessioneEtichette);
            w.ImpostaTalQuale(QStringLiteral("NUMEROPROGRESSIVO"), p.Posizione);
            // A blank position gets a row with its session and number and nothing else. The report
            // then leaves that place on the sheet empty, which lets a partly used sheet be fed
            // again.
            if (p.Collo > 0) {
                w.Imposta(QStringLiteral("RAGSOC1"), r1);
                w.Imposta(QStringLiteral("RAGSOC2"), r2);
                w.Imposta(QStringLiteral("INDIRIZZO"), a.Indirizzo);
                w.Imposta(QStringLiteral("CAP"), a.Cap);
                w.Imposta(QStringLiteral("CITTA"), a.Citta);
                w.Imposta(QStringLiteral("PROVINCIA"), a.Provincia);
                w.Imposta(QStringLiteral("NAZIONE"), a.Nazione);
                w.Imposta(QStringLiteral("CITTACAPPROVV"), ccp);
                if (tipo_.NumeroDataDocumento) {
                    w.Imposta(QStringLiteral("NUMEROORDINE"), a.Numero);
                    // A missing or unreadable document date is stored as null.
                    w.ImpostaTalQuale(QStringLiteral("DATAORDINE"), a.Data.isValid() ? QVariant(a.Data) : QVariant());
                }
                if (!tipo_.SoloIndirizzi) {
                    w.Imposta(QStringLiteral("CODICECOLLO"), codiceCollo(d_.IdDocumento, a.Linea, p.Collo, cartoni));
                    w.Imposta(QStringLiteral("DICITURAORDINE"), ordine);
                    w.Imposta(QStringLiteral("DICITURACOPIA"), dicituraCopia(p.Collo, totale, esponi));
                }
                if (tipo_.Info3) w.Imposta(QStringLiteral("INFO3"), conAcuti(a.Info3));
            }
            w.Esegui();
        }
        // The rows must be confirmed before the report is requested: the engine receives a query
        // text and reads the table by itself.
        sessione_->Conferma();
    } catch (const std::exception&) {
        riempimentoFallito();
        PosizioniScritte = 0;
        return false;
    }
    // The number of the last position, blanks included, not the number of rows: a direct print
    // writes one row but keeps the full count. chiediProssima works out the next start from it.
    PosizioniScritte = qint64(posizioni.empty() ? 0 : posizioni.back().Posizione);
    return true;
}

bool TEtichetteIndirizzi::StEtic_PopolaTabellaDaCoda(qint64& prossima)
{
    // `prossima` is the next free position throughout. With start 2 and one queue row of 2 parcels
    // with 2 copies, position 1 is blank, 2 to 5 are written and it ends at 6, so 5 positions were
    // used and the next start is 5 % 4 + 1 = 2.
    prossima = 1;
    if (!nuovaSessione()) return false;
    const TableDecl& t = *tipo_.Tabella;
    TScritturaStampa w(*sessione_, t, colonneEtichetta(t), false);
    std::map<std::pair<QString, int>, QString> cartoni;
    bool riuscito = true;
    try {
        for (; prossima < EditNEticPartenza->value(); ++prossima) {
            w.ImpostaTalQuale(QStringLiteral("CODICESESSIONE"), CodiceSessioneEtichette);
            w.ImpostaTalQuale(QStringLiteral("NUMEROPROGRESSIVO"), prossima);
            w.Esegui();
        }
        plat::Statement q(&sessione_->Database(), &sessione_->Transazione());
        // Sorting by name puts the labels of the same receiver next to each other, even when they
        // were queued from different documents.
        q.setSql(QStringLiteral("SELECT * FROM CODAETICHIND WHERE UTENTE = :U ORDER BY RAGSOC1, RAGSOC2"));
        q.setParam(QStringLiteral("U"), QString::number(ctx()->GetNumUser()));
        q.execQuery();
        // The queue is copied into memory and its statement closed before the first label is
        // written, so no cursor stays open on the transaction that does the inserts.
        std::vector<QVariantMap> righe;
        for (; !q.eof(); q.next()) {
            QVariantMap m;
            for (int i = 0; i < q.fieldCount(); ++i) m.insert(q.fieldDef(i).name, q.field(i).isNull() ? QVariant() : q.field(i).asString());
            righe.push_back(m);
        }
        q.close();
        for (const QVariantMap& r : righe) {
            // A row without parcels produces no label. The copies per parcel are raised to 1, so a
            // missing or zero value still prints each parcel once.
            const int colli = InteroStampa(campo(r, "NCOPIE"), 0);
            const int copie = qMax(1, InteroStampa(campo(r, "NETICHPERCOLLO"), 1));
            const bool esponi = InteroStampa(campo(r, "ESPONITOTALE"), 0) == 1;
            for (int collo = 1; collo <= colli; ++collo) {
                for (int c = 0; c < copie; ++c, ++prossima) {
                    w.ImpostaTalQuale(QStringLiteral("CODICESESSIONE"), CodiceSessioneEtichette);
                    w.ImpostaTalQuale(QStringLiteral("NUMEROPROGRESSIVO"), prossima);
                    // These values were split and joined when the address was queued and are
                    // copied as they are; INFO3 was also converted then and must not be converted
                    // again.
                    for (const char* n : {"RAGSOC1", "RAGSOC2", "INDIRIZZO", "CAP", "CITTA", "PROVINCIA", "NAZIONE", "CITTACAPPROVV",
                                          "DICITURAORDINE"})
                        w.Imposta(QString::fromLatin1(n), r.value(QString::fromLatin1(n)));
                    if (tipo_.Info3) w.Imposta(QStringLiteral("INFO3"), r.value(QStringLiteral("INFO3")));
                    // The document comes from the queue row, not from the dialog, because the
                    // queue can hold several documents. This is why the cache is keyed by document
                    // as well as by parcel.
                    w.Imposta(QStringLiteral("CODICECOLLO"), codiceCollo(campo(r, "IDDOC"), campo(r, "LINEADOC"), collo, cartoni));
                    w.Imposta(QStringLiteral("DICITURACOPIA"), dicituraCopia(collo, campo(r, "NCOPIE"), esponi));
                    w.Esegui();
                }
            }
        }
        sessione_->Conferma();
    } catch (const std::exception&) {
        riempimentoFallito();
        riuscito = false;
    }
    PosizioniScritte = prossima - 1;
    return riuscito;
}

// ---------------------------------------------------------------- report engine

bool TEtichetteIndirizzi::inviaRichiesta(bool diretta)
{
    // Describes the print as a set of named values: a query limited to the current session, the
    // layout file and the action. The table must be filled and confirmed before this call.
    TRichiestaStampa r;
    r.Imposta(QStringLiteral("SQLStampa"), QStringLiteral("SELECT * FROM ") + tipo_.Tabella->name +
                                               QStringLiteral(" WHERE CODICESESSIONE=") + QString::number(CodiceSessioneEtichette));
    r.Imposta(QStringLiteral("NomeReport"),
              tipo_.SoloIndirizzi && ModoStEticInd != QLatin1String("W") ? GetEticIndCliTXT() : GetEtichetLBL());
    r.Imposta(QStringLiteral("TitoloStampa"), QStringLiteral("Stampa etichette indirizzi"));
    if (diretta) {
        // A direct print hides the printer options as well as the preview.
        r.Imposta(QStringLiteral("NascondiOpzioniPrint"), QStringLiteral("1"));
        r.ImpostaAzione(TRichiestaStampa::TAzione::StampaDiretta);
    } else {
        // The layout is shared, so a read-only dialog gets the preview even when the edit box is
        // ticked.
        r.ImpostaAzione(CheckEditaReportEticInd->isChecked() && !d_.SolaLettura ? TRichiestaStampa::TAzione::EditaReportDiretto
                                                             : TRichiestaStampa::TAzione::AnteprimaDiretta);
    }
    const TEsitoKwel e = InvioStampaSostituibile()(ctx()->GetNumUser(), r.Testo());
    // A failed call to the engine is reported here. Any other unsuccessful outcome just answers
    // false, and the caller then skips the question about the next position.
    if (e.Tipo == TEsitoKwel::ErroreChiamata) {
        Errore(QStringLiteral("Errore nell'accesso alla DLL Kwel"));
        return false;
    }
    return e.Riuscito();
}

void TEtichetteIndirizzi::chiediProssima(qint64 usate)
{
    // Asks nothing when the start would not change, for instance after exactly 4 positions from
    // start 1, nor for a user who may not store it. The value is saved without the per-user flag,
    // the way Inizializza reads it.
    const int prossima = ProssimaPosizione(usate);
    if (prossima == EditNEticPartenza->value() || SolaLettura) return;
    if (!Conferma(QStringLiteral("Aggiornare il numero iniziale della prossima etichetta?"))) return;
    EditNEticPartenza->setValue(prossima);
    dm()->SettaValoreTabX(QStringLiteral("NumeroEtichettaIniziale"), QString::number(prossima), false);
}

void TEtichetteIndirizzi::StampaEtichettaWindows()
{
    // Without preview unless the layout is being edited.
    const bool senzaAnteprima =
        CheckNoAnteprimaEtic && CheckNoAnteprimaEtic->isChecked() && !CheckEditaReportEticInd->isChecked();
    // A direct print has two sources: the dialog's request, for a kind that supports it, and the
    // box without preview that the order kind has.
    const bool diretta = (d_.EtichettaDiretta && tipo_.Diretta) || senzaAnteprima;
    // The engine is not given a printer in the request, so the default one is switched before it
    // runs and put back afterwards. An error in the filling is caught below so that the restoring
    // line is still reached.
    d_.SettaStampantePredefinita(etichettaPrinter());
    bool pieno = false;
    try {
        pieno = StEtic_PopolaTabella();
    } catch (const std::exception&) {
        Errore(plat::exceptionText(std::current_exception()));
    }
    const bool inviata = pieno && inviaRichiesta(diretta);
    // Without a preview the user has seen nothing, so a message confirms the print. After a
    // preview the next start position is offered instead, except for the order kind, which does
    // not store one.
    if (inviata && senzaAnteprima) Informazione(QStringLiteral("Stampa effettuata"));
    else if (inviata && !diretta && !tipo_.SoloIndirizzi) chiediProssima(PosizioniScritte);
    d_.SettaStampantePredefinita(d_.DevicePredefinito);
    // The rows serve this one print and are removed as soon as the engine has returned, or when
    // the filling failed.
    StEtic_SvuotaTabella();
}

// ---------------------------------------------------------------- queue

void TEtichetteIndirizzi::aggiornaCoda() { LabelTotEtichCoda->setText(QString::number(ConteggiaEtichetteInCoda())); }

int TEtichetteIndirizzi::ConteggiaEtichetteInCoda()
{
    // A transaction of its own: the count sees what was committed since.
    try {
        TransazioneLettura tr(&ctx()->IBDatabase1);
        plat::Statement q(&ctx()->IBDatabase1, tr.get());
        // Adds up the parcels and leaves out the copies per parcel: a row with 3 parcels and 2
        // copies counts 3, although it prints 6 labels.
        q.setSql(QStringLiteral("SELECT SUM(COALESCE(NCOPIE, 0)) FROM CODAETICHIND WHERE UTENTE = :U"));
        q.setParam(QStringLiteral("U"), QString::number(ctx()->GetNumUser()));
        q.execQuery();
        const int n = q.eof() || q.field(0).isNull() ? 0 : q.field(0).asInteger();
        q.close();
        return n;
    } catch (const std::exception&) {
        // A failed read gives the same answer as an empty queue, and no message appears here.
        return 0;
    }
}

void TEtichetteIndirizzi::ButtonAggCodaEtichClick()
{
    // Stores the address as it is now; later changes to the document do not reach a queued row.
    // The cartons are settled first, since the number of parcels stored here must agree with them.
    if (ModoStEticInd != QLatin1String("W")) return;
    if (SolaLettura) {
        Avviso(kSolaLettura);
        return;
    }
    if (AbilitaPackingList && !CheckColliPkList()) return;
    const TIndirizzoEtichetta a = LeggiIndirizzo();
    // The queue cuts a name at character 32 for each kind, without wrapping, so a queued label can
    // split a name differently from one printed directly.
    const auto [r1, r2] = RigheRagioneSociale(a.RagSoc, false);
    const TableDecl& t = TabellaCodaEtichInd();
    const QStringList colonne = {QStringLiteral("UTENTE"),         QStringLiteral("RAGSOC1"),       QStringLiteral("RAGSOC2"),
                                 QStringLiteral("INDIRIZZO"),      QStringLiteral("CAP"),           QStringLiteral("CITTA"),
                                 QStringLiteral("PROVINCIA"),      QStringLiteral("NAZIONE"),       QStringLiteral("CITTACAPPROVV"),
                                 QStringLiteral("NCOPIE"),         QStringLiteral("NETICHPERCOLLO"), QStringLiteral("IDDOC"),
                                 QStringLiteral("DICITURAORDINE"), QStringLiteral("LINEADOC"),      QStringLiteral("ESPONITOTALE"),
                                 QStringLiteral("INFO3")};
    const QString ordine = DicituraOrdine();
    // The values follow the order of `colonne` exactly, because the loop below pairs them by
    // index. A column added to one list needs its value at the same place in the other.
    const QVariant valori[] = {QString::number(ctx()->GetNumUser()),
                               r1,
                               r2,
                               a.Indirizzo,
                               a.Cap,
                               a.Citta,
                               a.Provincia,
                               a.Nazione,
                               CittaCapProvincia(a.Cap, a.Citta, a.Provincia),
                               d_.EditNumEtichette->value(),
                               d_.EditCopieEticPerCollo->value(),
                               d_.IdDocumento.toLongLong(),
                               ordine,
                               a.Linea,
                               CheckEsponiTotColli->isChecked() ? 1 : 0,
                               tipo_.Info3 ? QVariant(conAcuti(a.Info3)) : QVariant()};
    ParametriSql p;
    // Each value is prepared against the declaration of its column. A name missing from the
    // table's declaration raises an exception here, before the transaction starts.
    for (int i = 0; i < colonne.size(); ++i) p.emplace_back(colonne[i], ValoreStampa(valori[i], colonnaDi(t, colonne[i]), false));
    plat::Transaction tr(&ctx()->IBDatabase1);
    // A snapshot that does not wait: a row locked by another connection makes the statement fail
    // at once instead of blocking the dialog.
    tr.params = {QStringLiteral("concurrency"), QStringLiteral("nowait")};
    try {
        TAmbitoScrittura s(ctx()->IBDatabase1, tr);
        s.Esegui(TestoInserimento(t.name, colonne), p);
        s.Conferma();
        // The confirmation message follows the commit, so it is not shown for a row that was not
        // stored.
        tr.commit();
        Informazione(QStringLiteral("Etichetta aggiunta alla coda"));
    } catch (const std::exception&) {
        if (tipo_.ErroreSql) SalvaErroreSql(TestoInserimento(t.name, colonne), p);
        Errore(QStringLiteral("Errore interno durante l'aggiornamento della coda"));
    }
    // Runs after a failure too, so the shown total is read again from the stored rows.
    aggiornaCoda();
}

void TEtichetteIndirizzi::ButtonStampaCodaEticClick()
{
    // The messages and the preview keep handling events, so a second click could arrive during a
    // print and would replace the session in use. The flag is lowered at the end, after the
    // temporary rows are removed.
    if (InElaborazione) return;
    if (ConteggiaEtichetteInCoda() == 0) {
        Avviso(QStringLiteral("Attenzione: non risultano presenti etichette in coda"));
        return;
    }
    InElaborazione = true;
    d_.SettaStampantePredefinita(etichettaPrinter());
    qint64 prossima = 1;
    bool pieno = false;
    try {
        pieno = StEtic_PopolaTabellaDaCoda(prossima);
    } catch (const std::exception&) {
        Errore(plat::exceptionText(std::current_exception()));
    }
    // `prossima` is one past the last position written, hence the subtraction. Printing does not
    // empty the queue: its rows stay until the user clears them.
    if (pieno && inviaRichiesta(false)) chiediProssima(prossima - 1);
    d_.SettaStampantePredefinita(d_.DevicePredefinito);
    StEtic_SvuotaTabella();
    InElaborazione = false;
}

void TEtichetteIndirizzi::ButtonAzzeraCodaEticClick()
{
    if (ConteggiaEtichetteInCoda() == 0) {
        Avviso(QStringLiteral("Attenzione: non risultano presenti etichette in coda"));
        return;
    }
    if (SolaLettura) {
        Avviso(kSolaLettura);
        return;
    }
    // The question has No as its default answer, because the delete takes the user's whole queue
    // and not just the current document.
    if (!Conferma(QStringLiteral("Azzerare la coda di stampa?"), TPredefinito::No)) return;
    plat::Transaction tr(&ctx()->IBDatabase1);
    tr.params = {QStringLiteral("concurrency"), QStringLiteral("nowait")};
    try {
        TAmbitoScrittura s(ctx()->IBDatabase1, tr);
        // Removes the rows of this user for any document and leaves those of the others.
        s.Esegui(QStringLiteral("DELETE FROM CODAETICHIND WHERE UTENTE = :U"),
                 {{QStringLiteral("U"), QString::number(ctx()->GetNumUser())}});
        s.Conferma();
        tr.commit();
    } catch (const std::exception&) {
        Errore(QStringLiteral("Errore interno durante l'azzeramento della coda"));
        return;
    }
    LabelTotEtichCoda->setText(QStringLiteral("0"));
    Informazione(QStringLiteral("Coda di stampa azzerata"));
}

// ---------------------------------------------------------------- packing list

bool TEtichetteIndirizzi::CheckColliPkList()
{
    // Brings the stored cartons in line with the number of parcels asked for and answers whether
    // printing may go on. Four cases follow: no cartons yet, the same number, more and fewer. A
    // false answer means that the user declined, that too few cartons are free, or that a change
    // failed.
    const QVariantMap t = LeggiRiga(ctx(), QStringLiteral("SELECT LINEA, DATADOCUMENTO, NDOCUMENTO FROM ") +
                                               checkedIdentifier(d_.TabellaDocumento) + QStringLiteral(" WHERE ID = :ID"),
                                    {{QStringLiteral("ID"), d_.IdDocumento.toLongLong()}});
    const QString linea = campo(t, "LINEA"), numero = campo(t, "NDOCUMENTO");
    const QDate data = t.value(QStringLiteral("DATADOCUMENTO")).toDate();
    const QString dataTesto = data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    const QString id = d_.IdDocumento;
    // The starting number is the one shown in the dialog, which Inizializza and the end of this
    // method keep up to date, not a fresh read.
    const int totale = InteroStampa(LabelTotEtichSt->text(), 0);
    const int chiesti = d_.EditNumEtichette->value();
    const int copie = d_.EditCopieEticPerCollo->value();
    bool esito = true;
    // Adds the cartons one at a time and stops at the first failure. The total passed along is -1
    // when the labels are not to show one.
    auto aggiungi = [&](int quanti, int totaleStampato) {
        for (int i = 0; i < quanti; ++i) {
            QString nuovo;
            if (!dm()->AggiungiEtichettaPkList(id, linea, dataTesto, numero, totaleStampato, copie, nuovo)) return false;
        }
        return true;
    };
    const bool stessa = totale > 0 && LabelTotEtichSt->text() == d_.EditNumEtichette->text();
    if (SolaLettura && !stessa) {
        // The cartons would change: not for a profile that only reads.
        Avviso(QStringLiteral("Il profilo dell'utente consente la sola consultazione: i colli del packing list non possono "
                              "essere modificati"));
        return false;
    }
    if (totale == 0) {
        esito = aggiungi(chiesti, CheckEsponiTotColli->isChecked() ? chiesti : -1);
    } else if (stessa) {
        // Equal counts need no change, so this case is also open to a read-only user.
        Informazione(QStringLiteral("Sono già state stampate le etichette colli per questo documento: verrà effettuata la stessa stampa"));
        return true;
    } else {
        // The labels already made show another total, so the new ones show none. The lock keeps
        // the box disabled when the other controls are enabled again.
        TotaleBloccato = true;
        CheckEsponiTotColli->setChecked(false);
        CheckEsponiTotColli->setEnabled(false);
        if (totale < chiesti) {
            if (!Conferma(QStringLiteral("La ristampa delle etichette aggiungerà ") + QString::number(chiesti - totale) +
                          QStringLiteral(" etichette a quelle già presenti. ") + QStringLiteral("Continuare?")))
                return false;
            // The total stored on the existing cartons is cancelled before the missing ones are
            // added: from 3 to 5 parcels it adds 2, without a total. If the first step fails the
            // second does not run.
            esito = dm()->AnnullaTotColliDocPkListColli(id, linea) && aggiungi(chiesti - totale, -1);
        } else {
            const int da = totale - chiesti;
            // Cartons with articles of the packing list cannot be removed, the rest are free.
            // Going from 10 to 6 needs 4 free ones; if 7 hold articles only 3 are free, and the
            // message asks to detach 4 - 3 = 1 first.
            const int liberi = totale - dm()->TotColliPkListArticoli(id, linea);
            if (liberi < da) {
                Avviso(QStringLiteral("Attenzione: per la stampa di ") + d_.EditNumEtichette->text() +
                       QStringLiteral(" etichette è necessario prima eliminare ") + QString::number(da - liberi) +
                       QStringLiteral(" colli associati al ") + QStringLiteral("packing list"));
                return false;
            }
            if (plat::messageDlg(QStringLiteral("La ristampa delle etichette causerà l'eliminazione di ") + QString::number(da) +
                                     QStringLiteral(" etichette non collegate a packing list. Continuare?"),
                                 plat::MsgType::Warning, plat::mbYesNo) != plat::mrYes)
                return false;
            esito = dm()->AnnullaTotColliDocPkListColli(id, linea) && dm()->EliminaEtichetteLiberePkList(id, linea, da);
        }
    }
    // The new number is read back from the stored cartons, so printing again right away falls in
    // the case of equal counts.
    if (esito) LabelTotEtichSt->setText(QString::number(dm()->TotPkListColli(id, linea)));
    return esito;
}

// ---------------------------------------------------------------- scripts

QString TEtichetteIndirizzi::GetDatiJSonStEtic()
{
    // Collects the document data for the <DATI_JSON> tag. Fields without a value, and a number of
    // parcels that is 0 or less, are passed as empty texts and so do not appear in the result.
    const QVariantMap t = leggiTestata();
    const QDate data = t.value(QStringLiteral("DATADOCUMENTO")).toDate();
    const int colli = InteroStampa(campo(t, "COLLI"), 0);
    QString porto;
    if (!campo(t, "PORTO").isEmpty()) {
        // The description of the shipping terms is an extra: if it cannot be read the label is
        // printed without it.
        try {
            porto = campo(LeggiRiga(ctx(), QStringLiteral("SELECT DESCRIZIONE FROM PORTO WHERE CODICE = :C"),
                                    {{QStringLiteral("C"), campo(t, "PORTO")}}),
                          "DESCRIZIONE");
        } catch (const std::exception&) {
            porto.clear();
        }
    }
    return TestoJSonEtichetta({{QStringLiteral("CODICE CLIENTE"), campo(t, "CODICECLIENTE")},
                               {QStringLiteral("DATA DOCUMENTO"), data.isValid() ? data.toString(QStringLiteral("dd-MM-yyyy")) : QString()},
                               {QStringLiteral("NUMERO DOCUMENTO"), campo(t, "NDOCUMENTO")},
                               {QStringLiteral("NUMERO COLLI"), colli > 0 ? QString::number(colli) : QString()},
                               {QStringLiteral("PORTO"), porto}});
}

QString TEtichetteIndirizzi::GetScriptEtichetta()
{
    // Fills the text template with the data of the document. The template is loaded first, so a
    // missing file ends the work before the database is read. Failures leave as exceptions, and
    // the two senders that call this show them.
    TStampaTermica modello;
    const QString file = GetEticIndCliTXT();
    if (!modello.CaricaModello(file, true)) throw ErroreStampaEtichetta(QStringLiteral("Report %1 non trovato").arg(file));
    const QVariantMap t = leggiTestata();
    const bool fornitore = d_.TipoCliFor == QLatin1String("F");
    // The customer or supplier is read even when the destination is used, because the invoice
    // holder and the technical notes come from this record.
    const QVariantMap p = leggiParte(t);
    // No "IDEM" rule in the script: a destination name is always used.
    const TIndirizzoEtichetta a = indirizzoDi(t, [&] { return p; }, false);
    const QString nome = a.RagSoc, indirizzo = a.Indirizzo, cap = a.Cap, citta = a.Citta, provincia = a.Provincia,
                  nazione = a.Nazione;
    QString vettore;
    if (!campo(t, "VETTORE").isEmpty())
        vettore = campo(LeggiRiga(ctx(), QStringLiteral("SELECT DESCRIZIONE FROM VETTORI WHERE CODICE = :C"),
                                  {{QStringLiteral("C"), campo(t, "VETTORE")}}),
                        "DESCRIZIONE");
    const QDate data = t.value(QStringLiteral("DATADOCUMENTO")).toDate();
    std::vector<std::pair<QString, QString>> tag;
    tag.emplace_back(QStringLiteral("<DESTINATARIO>"), senzaAcuti(nome));
    if (tipo_.TagCompleti) {
        const auto [d1, d2] = RigheRagioneSociale(nome, true);
        tag.emplace_back(QStringLiteral("<DESTINATARIO1>"), senzaAcuti(d1));
        tag.emplace_back(QStringLiteral("<DESTINATARIO2>"), senzaAcuti(d2));
        QString intestatario, note;
        // For a supplier both texts stay empty, but their tags are still replaced below, so the
        // tag names do not end up on the label.
        if (!fornitore) {
            note = p.value(QStringLiteral("NOTETECNICHE")).toString();
            if (!campo(p, "INTESTATARIOFATTURA").isEmpty())
                intestatario = campo(LeggiRiga(ctx(), QStringLiteral("SELECT RAGSOC FROM CLIENTI WHERE CODICE = :C"),
                                               {{QStringLiteral("C"), campo(p, "INTESTATARIOFATTURA")}}),
                                     "RAGSOC");
        }
        const auto [i1, i2] = RigheRagioneSociale(intestatario, true);
        tag.emplace_back(QStringLiteral("<INTESTATARIO>"), senzaAcuti(intestatario));
        tag.emplace_back(QStringLiteral("<INTESTATARIO1>"), senzaAcuti(i1));
        tag.emplace_back(QStringLiteral("<INTESTATARIO2>"), senzaAcuti(i2));
        tag.emplace_back(QStringLiteral("<INDIRIZZO4>"), senzaAcuti(ValoreTagNoteTecniche(note, QStringLiteral("<INDIRIZZO AGG2="))));
        tag.emplace_back(QStringLiteral("<INDIRIZZO5>"), senzaAcuti(ValoreTagNoteTecniche(note, QStringLiteral("<INDIRIZZO AGG3="))));
    }
    tag.emplace_back(QStringLiteral("<INDIRIZZO1>"), senzaAcuti(indirizzo));
    // Postal code, city and province are joined with fixed blanks, so an empty part leaves its
    // blank in place, unlike in CittaCapProvincia.
    tag.emplace_back(QStringLiteral("<INDIRIZZO2>"), senzaAcuti(cap + QLatin1Char(' ') + citta + QLatin1Char(' ') + provincia));
    tag.emplace_back(QStringLiteral("<INDIRIZZO3>"), senzaAcuti(nazione));
    tag.emplace_back(QStringLiteral("<VETTORE>"), senzaAcuti(vettore));
    tag.emplace_back(QStringLiteral("<DATADOC>"), data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    tag.emplace_back(QStringLiteral("<NDOC>"), campo(t, "NDOCUMENTO"));
    // Being the last pair, its text is not searched for other tags, so document data inside it is
    // left as it is.
    tag.emplace_back(QStringLiteral("<DATI_JSON>"), GetDatiJSonStEtic());
    return SostituisciTag(modello.Testo, tag);
}

void TEtichetteIndirizzi::ButtonHelpStampaEtichettaClick()
{
    // This list describes what GetScriptEtichetta replaces, with the same TagCompleti condition. A
    // tag added there has to be added here by hand.
    QStringList l{QStringLiteral("Elenco dei tag riconosciuti:"), QString()};
    l << QStringLiteral("<DESTINATARIO> Ragione sociale (intera 64 caratteri)");
    if (tipo_.TagCompleti)
        l << QStringLiteral("<DESTINATARIO1> Ragione sociale - 1° parte (primi 32 caratteri)")
          << QStringLiteral("<DESTINATARIO2> Ragione sociale - 2° parte (ultimi 32 caratteri)")
          << QStringLiteral("<INTESTATARIO> Ragione sociale intestatario (intera 64 caratteri)")
          << QStringLiteral("<INTESTATARIO1> Ragione sociale intestatario - 1° parte (primi 32 caratteri)")
          << QStringLiteral("<INTESTATARIO2> Ragione sociale intestatario - 2° parte (ultimi 32 caratteri)");
    l << QStringLiteral("<INDIRIZZO1> Indirizzo") << QStringLiteral("<INDIRIZZO2> Cap + Città + Provincia")
      << QStringLiteral("<INDIRIZZO3> Nazione");
    if (tipo_.TagCompleti)
        l << QStringLiteral("<INDIRIZZO4> Indirizzo agg. 2 nelle note tecniche")
          << QStringLiteral("<INDIRIZZO5> Indirizzo agg. 3 nelle note tecniche");
    l << QStringLiteral("<VETTORE> Vettore del documento") << QStringLiteral("<DATADOC> Data documento")
      << QStringLiteral("<NDOC> Numero documento")
      << QStringLiteral("<DATI_JSON> Contiene la rappresentazione JSON di CodiceCliente, DataDocumento, NDocumento, Colli e Porto")
      << QString()
      << QStringLiteral("Nota: Ragione sociale, Indirizzo, Cap, Città, Provincia e Nazione vengono caricati dalla sezione "
                        "\"Destinazione\" del documento, se c'è la ragione sociale di destinazione valorizzata. Altrimenti "
                        "vengono caricati i dati dalla sezione principale del cliente");
    Informazione(l.join(QLatin1Char('\r')));
}

// ---------------------------------------------------------------- sending

void TEtichetteIndirizzi::aClipboard(const QString& testo)
{
    if (QClipboard* c = QGuiApplication::clipboard()) c->setText(testo);
}

namespace {

// Each text `copie` times as raw jobs to the queue; the whole text in one
// job whatever its length.
void inviaRaw(const QString& stampante, const QStringList& testi, int copie, bool controlla)
{
    // The stored entry is first reduced to a printer name and then looked up among the system
    // printers. With `controlla` a missing printer and one that takes no raw data give the same
    // message; without it only a missing printer is refused.
    const QString coda = plat::print::findPrinter(plat::print::printerOfEntry(stampante));
    if (controlla && (coda.isEmpty() || !plat::print::isRawCapable(coda)))
        throw ErroreStampaEtichetta(QStringLiteral("La stampante %1 non supporta i comandi Escape").arg(plat::print::printerOfEntry(stampante)));
    if (coda.isEmpty()) throw ErroreStampaEtichetta(QStringLiteral("Non trovata tra le stampanti di sistema"));
    for (const QString& t : testi) {
        for (int i = 0; i < copie; ++i) {
            QString errore;
            // A result of 0 means that the spooler refused the job; its own text is shown when
            // there is one. The exception stops the remaining copies, while the jobs sent before
            // it are already in the queue.
            if (plat::print::sendRawJob(coda, TStampaTermica::TitoloLavoro(), t.toUtf8(), &errore) == 0)
                throw ErroreStampaEtichetta(errore.isEmpty() ? QStringLiteral("Processo di stampa rifiutato dallo spooler di stampa")
                                                             : errore);
        }
    }
}

} // namespace

// Returns the refusal to show, or an empty text when the printer can be used. The two refusals
// differ: no printer set, or a printer set that the system does not list.
QString StampanteCorriereMancante(const QString& modo, const QString& stampante)
{
    // The courier's own print service finds its printer by number.
    if (modo == QLatin1String("QJW")) return QString();
    const QString dove = QStringLiteral("Impostarla nel parametro per utente GLSITA_Stampante (stampante delle etichette del "
                                        "corriere) con il nome di una stampante di sistema.");
    const QString nome = plat::print::printerOfEntry(stampante);
    if (nome.isEmpty()) return QStringLiteral("Non è stata impostata la stampante delle etichette del corriere.\r\n") + dove;
    if (plat::print::findPrinter(nome).isEmpty())
        return QStringLiteral("La stampante delle etichette del corriere \"%1\" non è tra le stampanti di sistema.\r\n").arg(nome) +
               dove;
    return QString();
}

void InviaEtichetteModo(TDataModuleLert& dm, const QString& modo, const QString& stampante, int numeroServizio,
                        const QStringList& testi, bool controllaRaw, const std::function<void(const QString&)>& inviata)
{
    // Three ways to send the same texts: the print service, the "T24" class and raw jobs for any
    // other mode. `inviata` is optional and is called after a text has been sent. In raw mode the
    // calls come after the whole list, so a failure halfway reports none of the texts, while the
    // other two modes report those already sent.
    if (modo == QLatin1String("QJW")) {
        std::unique_ptr<TSireloVykPrintConf> conf = dm.LoadSireloVykPrintConf();
        conf->SetNumeroStampante(numeroServizio);
        for (const QString& t : testi) {
            conf->StampaEtichetta(t, 1);
            if (inviata) inviata(t);
        }
        return;
    }
    if (modo == QLatin1String("T24")) {
        TStampaTermica2024 termica;
        termica.ApriStampante(plat::print::printerOfEntry(stampante));
        for (const QString& t : testi) {
            termica.StampaCopie(t, 1);
            if (inviata) inviata(t);
        }
        return;
    }
    inviaRaw(stampante, testi, 1, controllaRaw);
    if (inviata)
        for (const QString& t : testi) inviata(t);
}

void TEtichetteIndirizzi::inviaScript(const QString& modo, const QString& stampante, int numeroServizio, const QStringList& testi,
                                      bool controllaRaw)
{
    // With several labels each one replaces the previous text, so the clipboard ends up with the
    // last.
    InviaEtichetteModo(*dm(), modo, stampante, numeroServizio, testi, controllaRaw, [this](const QString& t) {
        if (CheckCopiaSuClipboard->isChecked()) aClipboard(t);
    });
}

void TEtichetteIndirizzi::StampaEtichettaSireloVykPrint(int numeroStampante)
{
    try {
        std::unique_ptr<TSireloVykPrintConf> conf = dm()->LoadSireloVykPrintConf();
        conf->SetNumeroStampante(numeroStampante);
        // The service's configuration is loaded before the script is composed, so a configuration
        // error is shown without reading the document.
        const QString script = GetScriptEtichetta();
        // The script is the same for each parcel, so the number of parcels is passed as the number
        // of copies. A direct print sends one.
        conf->StampaEtichetta(script, d_.EtichettaDiretta && tipo_.Diretta ? 1 : d_.EditNumEtichette->value());
    } catch (const std::exception&) {
        Avviso(plat::exceptionText(std::current_exception()));
    }
}

void TEtichetteIndirizzi::StampaEtichettaTermica(bool termica, const QString& stampante)
{
    // A missing printer is reported before the template and the document are read, with the place
    // where it can be set.
    if (stampante.trimmed().isEmpty()) {
        Avviso(QStringLiteral("Non è stata impostata la stampante per le etichette: \randare nella sezione Impostazioni - "
                              "Impostazioni Stampe"));
        return;
    }
    try {
        const QString script = GetScriptEtichetta();
        // The number of parcels becomes the number of copies of one script; the copies per parcel
        // are not part of this count.
        const int volte = d_.EtichettaDiretta && tipo_.Diretta ? 1 : d_.EditNumEtichette->value();
        if (termica) {
            TStampaTermica2024 t;
            t.ApriStampante(plat::print::printerOfEntry(stampante));
            t.StampaCopie(script, volte);
        } else {
            // Raw mode has no driver in between, so the printer is also checked for accepting raw
            // data.
            inviaRaw(stampante, {script}, volte, true);
        }
        // Reached only when the sending raised no exception, so the clipboard holds a script that
        // was handed to the printer.
        if (CheckCopiaSuClipboard->isChecked()) aClipboard(script);
    } catch (const std::exception&) {
        Avviso(plat::exceptionText(std::current_exception()));
    }
}

void TEtichetteIndirizzi::StampaEtichetteGLS()
{
    TSlotCorriere slot{ctx(), dm()};
    // The settings are asked again here, since this method needs the mode and printer in `p` and
    // CorriereAccetta does not pass on the ones it read.
    TRichiestaApertura p = richiestaCorriere(slot, QStringLiteral("Parametri"));
    if (!parametriCorriere(p)) return;
    TRichiestaApertura r = richiestaCorriere(slot, QStringLiteral("Etichette"));
    r.Codice = d_.IdDocumento;
    r.Valori[QStringLiteral("Kind")] = tipo_.TipoGls;
    // The courier composes and checks the shipment, then makes its labels:
    // a progress window without bar or cancel meanwhile.
    TInfoElabForm info(&d_);
    info.BarraProgresso->hide();
    info.ButtonAnnulla->hide();
    info.Label1->hide();
    info.Label2->setAlignment(Qt::AlignCenter);
    info.Label2->setText(QStringLiteral("Verifica"));
    info.show();
    // The call below blocks the dialog, so pending events are handled first to let the progress
    // window be drawn.
    TInfoElabForm::ElaboraEventi();
    try {
        if (!ApriFinestra(Finestre::GlsItaPrint, r)) return;
    } catch (const std::exception&) {
        info.hide();
        Errore(QStringLiteral("Operazione non riuscita\r\n") + plat::exceptionText(std::current_exception()));
        return;
    }
    info.Label2->setText(QStringLiteral("Operazione in corso"));
    TInfoElabForm::ElaboraEventi();
    // The window is hidden before each message. "Rifiuto" is a shipment that was not accepted,
    // "Errore" one that went wrong, and both stop before a label is sent.
    if (r.Valori.count(QStringLiteral("Rifiuto"))) {
        info.hide();
        Avviso(QStringLiteral("Operazione non consentita\r\n") + r.Valori[QStringLiteral("Rifiuto")].toString());
        return;
    }
    if (r.Valori.count(QStringLiteral("Errore"))) {
        info.hide();
        Errore(QStringLiteral("Operazione non riuscita\r\n") + r.Valori[QStringLiteral("Errore")].toString());
        return;
    }
    try {
        // The mode and the printer come from the settings request, the label texts from the second
        // one, and the service's printer number from a setting of the user. Raw capability is not
        // tested here, so an existing printer is enough.
        inviaScript(p.Valori[QStringLiteral("ModoStampa")].toString().trimmed(), p.Valori[QStringLiteral("Stampante")].toString().trimmed(),
                    InteroStampa(tabX(QStringLiteral("Lert_SireloVykPrint_StampanteEticGLSITA"), true), 0),
                    r.Valori[QStringLiteral("Etichette")].toStringList(), false);
    } catch (const std::exception&) {
        info.hide();
        Errore(QStringLiteral("Operazione non riuscita\r\n") + plat::exceptionText(std::current_exception()));
    }
}

// ---------------------------------------------------------------- QR label

void TEtichetteIndirizzi::ButtonStampaQrCodeClick()
{
    // Prints the label with the document's SERDOC. The first block gathers and checks what is
    // needed, from the template to the document, and a failure there ends with a warning before
    // anything is sent. The sending follows in a block of its own.
    if (!tipo_.EtichettaQR) return;
    const int copie = SpinEditCopieQRCode->value() > 0 ? SpinEditCopieQRCode->value() : 1;
    // 0 sends raw jobs to the article label printer, 1 uses the print service. Any other value
    // sends nothing and shows no message.
    const int modo = InteroStampa(tabX(QStringLiteral("ModoStEticDDTCar"), true), 0);
    const QString nomeModello = d_.Carico ? QStringLiteral("ETICDDTCAR.TXT") : QStringLiteral("ETICDDT.TXT");
    const QString file = PercorsoModelloEtichettaIn(ctx()->GetV(QStringLiteral("BinDir")), nomeModello);
    QString testo;
    // Declared outside the block because the configuration checked there is used again for
    // sending.
    std::unique_ptr<TSireloVykPrintConf> conf;
    const QString stampante = tabX(QStringLiteral("StampanteEtichetteArt"), true);
    try {
        TStampaTermica modello;
        if (!QFileInfo(file).isFile() || !modello.CaricaModello(file))
            throw ErroreStampaEtichetta(QStringLiteral("Report %1 non trovato").arg(file));
        if (modo == 0 && stampante.isEmpty())
            throw ErroreStampaEtichetta(QStringLiteral("Stampante non configurata (stampante etichette articoli)"));
        if (modo == 1) {
            conf = dm()->LoadSireloVykPrintConf();
            conf->SetNumeroStampante(InteroStampa(tabX(QStringLiteral("Lert_SireloVykPrint_StampanteEticColliDDT"), true), 0));
            // The check runs before the document is read, and its error gets a heading that tells
            // a configuration problem from a missing document.
            try {
                conf->Verifica();
            } catch (const ErroreStampaEtichetta& e) {
                throw ErroreStampaEtichetta(QStringLiteral("Errore configurazione SireloVykPrint\r\n") + e.text());
            }
        }
        const QString tabella = d_.Carico ? QStringLiteral("DDTCAR") : QStringLiteral("DDT");
        const QVariantMap t = LeggiRiga(
            ctx(),
            QStringLiteral("SELECT D.SERDOC, D.DATADOCUMENTO, D.NDOCUMENTO, COALESCE(T.COLLEGATOACLIOFOR, 'C') AS CLIOFOR, "
                           "D.CODICECLIENTE, C.RAGSOC AS RAGSOCCLI, D.CODICEFORNITORE, F.RAGSOC AS RAGSOCFOR, D.LINEA FROM ") +
                tabella +
                QStringLiteral(" D JOIN TIPIDOC T ON T.TIPODOCUMENTO = D.TIPODOCUMENTO "
                               "LEFT JOIN CLIENTI C ON C.CODICE = D.CODICECLIENTE "
                               "LEFT JOIN FORNITO F ON F.CODICE = D.CODICEFORNITORE WHERE D.ID = :ID"),
            {{QStringLiteral("ID"), d_.IdDocumento.toLongLong()}});
        if (t.isEmpty()) throw ErroreStampaEtichetta(QStringLiteral("Documento ID %1 non trovato in archivio").arg(d_.IdDocumento));
        const QString serdoc = campo(t, "SERDOC");
        if (serdoc.isEmpty()) throw ErroreStampaEtichetta(QStringLiteral("Documento senza SERDOC"));
        // The expected code is the line followed by the ID padded with zeros to 5 digits: line "A"
        // and ID 123 give "A00123". A longer ID is not cut. A document whose stored code differs
        // is refused, so the label does not carry a code that leads elsewhere.
        const QString atteso = campo(t, "LINEA") + d_.IdDocumento.rightJustified(5, QLatin1Char('0'));
        if (serdoc != atteso)
            throw ErroreStampaEtichetta(
                QStringLiteral("Il SerDoc %1 assegnato al documento non è corretto. Dovrebbe essere %2").arg(serdoc, atteso));
        const bool fornitore = campo(t, "CLIOFOR") == QLatin1String("F");
        QString ragsoc = fornitore ? campo(t, "RAGSOCFOR") : campo(t, "RAGSOCCLI");
        // The pair is replaced before the single characters, so a CR LF in the name becomes one
        // blank and not two. The name has to fit on one line of the template.
        ragsoc.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        ragsoc.replace(QLatin1Char('\r'), QLatin1Char(' '));
        ragsoc.replace(QLatin1Char('\n'), QLatin1Char(' '));
        const QDate data = t.value(QStringLiteral("DATADOCUMENTO")).toDate();
        testo = SostituisciTag(modello.Testo, {{QStringLiteral("<SERDOC>"), serdoc},
                                               {QStringLiteral("<NUMDOC>"), campo(t, "NDOCUMENTO")},
                                               {QStringLiteral("<DATADOC>"), data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString()},
                                               {QStringLiteral("<CODCLIFOR>"), fornitore ? campo(t, "CODICEFORNITORE") : campo(t, "CODICECLIENTE")},
                                               {QStringLiteral("<RAGSOCCLIFOR>"), ragsoc}});
    } catch (const std::exception&) {
        Avviso(plat::exceptionText(std::current_exception()));
        return;
    }
    // Copied before sending, so the script can be examined even when the printer refuses it.
    if (CheckBox1->isChecked()) aClipboard(testo);
    try {
        if (modo == 0) inviaRaw(stampante, {testo}, copie, false);
        else if (modo == 1) conf->StampaEtichetta(testo, 1);
        else return;
    } catch (const std::exception&) {
        Avviso(plat::exceptionText(std::current_exception()));
        return;
    }
    Informazione(QStringLiteral("Stampa effettuata"));
}

void TEtichetteIndirizzi::ButtonStampaQrCodeHelpClick()
{
    // Names the template that ButtonStampaQrCodeClick loads for the same direction and the tags it
    // replaces; the two must be changed together.
    Informazione(QStringList{d_.Carico ? QStringLiteral("La stampa fa uso del report ETICDDTCAR.TXT")
                                       : QStringLiteral("La stampa fa uso del report ETICDDT.TXT"),
                             QString(), QStringLiteral("Le variabili riconosciute sono:"), QStringLiteral("- <SERDOC>"),
                             QStringLiteral("- <NUMDOC> numero documento"),
                             QStringLiteral("- <DATADOC> data documento formato GG/MM/AAAA"),
                             QStringLiteral("- <CODCLIFOR> codice cliente/fornitore"),
                             QStringLiteral("- <RAGSOCCLIFOR> ragione sociale cliente/fornitore 1 riga")}
                     .join(QStringLiteral("\r\n")));
}

} // namespace warf
