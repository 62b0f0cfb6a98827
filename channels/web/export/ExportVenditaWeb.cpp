/*
 * Reads article rows from the database into plain structs, lays them out as rows of text fields,
 * and writes the finished bytes to the chosen path in one call. Two windows drive this, one for a
 * price band and one for a brand, and an exported C function opens each by handing EseguiApertura
 * the factories for its data module and its form. A form's constructor builds the widgets and then
 * calls Inizializzazione, which loads lists and saved options; onClose stores the options again
 * unless the profile is read-only. Combo boxes run in step with vectors that hold the database
 * values behind their labels, so both must be filled and cleared together. The layout functions
 * touch neither database nor widgets: they depend on their arguments alone.
 */
#include "channels/web/export/ExportVenditaWeb.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "channels/web/export/ExportWeb.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Connessione.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/util/ErroreIO.h"
#include "framework/util/FileIntero.h"
#include "framework/util/Testo.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/HandlerGuard.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// Swaps the decimal point of NumeroWeb's text for a comma, so "12.5" becomes "12,5"; the comma
// cannot be taken for a field separator because the files separate with ";".
QString virgola(double v) { return NumeroWeb(v).replace(QLatin1Char('.'), QLatin1Char(',')); }

// A NULL column becomes a null string, and other text loses its surrounding blanks, so isEmpty()
// is a sufficient test for a missing value further on.
QString testo(const plat::Statement& st, int i) { return st.field(i).isNull() ? QString() : st.field(i).asString().trimmed(); }
// NULL reads as 0, so a missing list price takes the zero branch of ScontoWeb.
double numero(const plat::Statement& st, int i) { return st.field(i).isNull() ? 0.0 : st.field(i).asFloat(); }

void icona(QWidget* w)
{
    // The two parts are joined without a separator, so the folder has to arrive with its trailing
    // slash. When the file is not there the window keeps the icon it has.
    const QString f = plat::programFolder() + QStringLiteral("Grafica/VELMOMAG.ICO");
    if (QFile::exists(f)) w->setWindowIcon(QIcon(f));
}

// The save dialog of a ".csv" file, the extension forced; the name chosen
// goes into `edit`.
void scegliCsv(QWidget* finestra, QLineEdit* edit, const QString& titolo)
{
    // The current text is the starting name. Cancelling returns an empty string, and the field
    // then keeps what it held.
    QString f = QFileDialog::getSaveFileName(finestra, titolo, edit->text(), QStringLiteral("File csv (*.csv)"));
    if (f.isEmpty()) return;
    // The test ignores case: "LISTINO.CSV" stays as it is, "listino" becomes "listino.csv", and
    // "listino.txt" becomes "listino.txt.csv".
    if (!f.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) f += QStringLiteral(".csv");
    edit->setText(f);
}

constexpr int kProgetto = 2552;
constexpr int kSituazione = 2;

} // namespace

// ---------------------------------------------------------------- sales file

QString UnitaPrezzoWeb(const QString& c)
{
    // The length condition belongs to the second alternative alone, since && binds tighter than
    // ||. "BG91234" gives "2" by its prefix, "BG123" gives "2" by its length, and "BG1234" gives
    // "1". The comparison is case-sensitive.
    return c.startsWith(QLatin1String("BG9")) || (c.startsWith(QLatin1String("BG")) && c.size() == 5) ? QStringLiteral("2")
                                                                                                      : QStringLiteral("1");
}

// A list price of 80 and a net price of 60 give 100 * (1 - 0.75) = 25. A net price above the list
// price gives a negative discount: 80 and 100 give -25. The zero test comes first because the list
// price is the divisor.
double ScontoWeb(double listino, double netto)
{
    if (listino == 0) return 0;
    return Arrotonda(2, 100.0L * (1.0L - (long double)netto / (long double)listino));
}

// The header is a literal outside RigheWeb, so it carries its own CR LF. Its eleven names and the
// eleven values of a row are matched by position alone: a column added, removed or moved in one
// must change in the other too.
QByteArray FileVenditaWeb(const std::vector<TArticoloVenditaWeb>& articoli)
{
    // The header is the file's own text, written as it is.
    QByteArray out = "CODICE FORNITORE;CODICE PRODOTTO;DISPONIBILITA;UNITA PREZZO;UNITA IMBALLO;UNITA DI MISURA;"
                     "PREZZO LISTINO;PREZZO NETTO;SCONTO;BARCODE;DESCRIZIONE\r\n";
    std::vector<QStringList> r;
    r.reserve(articoli.size());
    // Brand "ACME" with second code "BG123" gives the product code "ACME BG123"; without a second
    // code, Codice takes its place. UnitaPrezzoWeb still receives the second code itself, so the
    // fallback does not affect the price unit. The empty QString holds the place of UNITA IMBALLO,
    // without which the later values would shift one column left.
    for (const TArticoloVenditaWeb& a : articoli)
        r.push_back({a.Codice,
                     // The brand leads the product code only when the article has one.
                     (a.Classe1.isEmpty() ? QString() : a.Classe1 + QLatin1Char(' ')) +
                         (a.Codice2.isEmpty() ? a.Codice : a.Codice2),
                     virgola(a.Disponibilita), UnitaPrezzoWeb(a.Codice2), QString(), a.Udm, virgola(a.PrezzoListino),
                     virgola(a.PrezzoNetto), virgola(ScontoWeb(a.PrezzoListino, a.PrezzoNetto)), a.Codice3, a.Descrizione1});
    return out + RigheWeb(r, false);
}

// Inizializzazione must stay the last call: it fills widgets and selects radio buttons that have
// to exist by then.
TExportVenditaWebForm::TExportVenditaWebForm(TDataModuleBase** slotDataModule, QWidget* parent)
    : TFinestraModulo(slotDataModule, parent)
{
    setObjectName(QStringLiteral("ExportVenditaWebForm"));
    CodiceProgetto = kProgetto;
    CodiceSituazione = kSituazione;
    resize(640, 460);
    auto* l = new QVBoxLayout(this);
    auto* opzioni = new QGroupBox(QStringLiteral("Opzioni "));
    auto* g = new QGridLayout(opzioni);
    ComboClassificazione1 = new QComboBox;
    ComboClassificazione2 = new QComboBox;
    EditFasciaNetto = new QLineEdit;
    EditFileExport = new QLineEdit;
    ButtonFileExport = new QPushButton(QStringLiteral("..."));
    // In a QDialog, an auto-default button can be the one that Enter presses; this keeps the file
    // chooser from opening that way.
    ButtonFileExport->setAutoDefault(false);
    g->addWidget(new QLabel(QStringLiteral("Classificazione 1")), 0, 0);
    g->addWidget(ComboClassificazione1, 0, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Classificazione 2")), 1, 0);
    g->addWidget(ComboClassificazione2, 1, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Fascia per prezzo netto")), 2, 0);
    g->addWidget(EditFasciaNetto, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("File export")), 3, 0);
    g->addWidget(EditFileExport, 3, 1);
    g->addWidget(ButtonFileExport, 3, 2);
    auto* qta = new QGroupBox(QStringLiteral("Qta"));
    auto* lq = new QHBoxLayout(qta);
    // The ids 0 and 1 given to the buttons are what onClose saves and what the export tests, so
    // renumbering them would change the meaning of settings already stored.
    RadioGroupQta = new QButtonGroup(this);
    for (const auto& [i, t] : {std::pair{0, "Tutto"}, std::pair{1, "Qta utile > 0"}}) {
        auto* b = new QRadioButton(QString::fromLatin1(t));
        RadioGroupQta->addButton(b, i);
        lq->addWidget(b);
    }
    // Starting with a checked button in an exclusive group keeps checkedId() from being -1.
    RadioGroupQta->button(0)->setChecked(true);
    g->addWidget(qta, 4, 0, 1, 3);
    l->addWidget(opzioni);
    auto* bottoni = new QHBoxLayout;
    ButtonEsporta = new QPushButton(QStringLiteral("Esporta"));
    ButtonChiudi = new QPushButton(QStringLiteral("Chiudi"));
    bottoni->addWidget(ButtonEsporta);
    bottoni->addStretch();
    bottoni->addWidget(ButtonChiudi);
    l->addLayout(bottoni);
    ProgressBar1 = new QProgressBar;
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    l->addWidget(ProgressBar1);
    MemoLog = new QPlainTextEdit;
    MemoLog->setReadOnly(true);
    l->addWidget(MemoLog, 1);
    connect(ButtonEsporta, &QPushButton::clicked, this, &TExportVenditaWebForm::ButtonEsportaClick);
    connect(ButtonChiudi, &QPushButton::clicked, this, &QWidget::close);
    connect(ButtonFileExport, &QPushButton::clicked, this, [this] { scegliCsv(this, EditFileExport, QStringLiteral("File export")); });
    // The activated signal comes from the user's choice and not from setCurrentIndex, so
    // Inizializzazione has to call these two handlers itself after restoring a position.
    connect(ComboClassificazione1, &QComboBox::activated, this, &TExportVenditaWebForm::ComboClassificazione1Change);
    connect(ComboClassificazione2, &QComboBox::activated, this, &TExportVenditaWebForm::ComboClassificazione2Change);
    Inizializzazione();
}

// The cast is unchecked and relies on ApriExportVenditaWebFormX creating a TDataModuleWarf for
// this window.
TDataModuleWarf* TExportVenditaWebForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

// Refills a combo box and its vector from classification table n. Both start with an empty entry
// meaning no choice, so item i of the box is always valori[i]. A null collegamento reads the whole
// table; a string that is empty but not null still filters by it.
void TExportVenditaWebForm::riempi(QComboBox* lista, std::vector<std::pair<QString, QString>>& valori, int n,
                                   const QString& collegamento)
{
    lista->clear();
    valori.clear();
    lista->addItem(QString());
    valori.emplace_back();
    TTabXForm* ctx = Contesto();
    plat::Statement st(&ctx->IBDatabase1, &ctx->IBDatabase1.readTransaction());
    // The table number goes into the text because SQL cannot bind a table name, while the link
    // value is bound as :C. For n = 2 with a link this reads "FROM CLASSIFICAZIONE2 WHERE
    // CODICECOLLEGAMENTO = :C ORDER BY DESCRIZIONE".
    const QString sql = QStringLiteral("SELECT CODICE, DESCRIZIONE, DESCRIZIONE1 FROM CLASSIFICAZIONE%1 %2 ORDER BY DESCRIZIONE")
                            .arg(n)
                            .arg(collegamento.isNull() ? QString() : QStringLiteral("WHERE CODICECOLLEGAMENTO = :C"));
    ImpostaIstruzione(st, sql, collegamento.isNull() ? ParametriSql{} : ParametriSql{{QStringLiteral("C"), collegamento}});
    for (st.execQuery(); !st.eof(); st.next()) {
        // The first part is cut or padded to ten characters to line up the labels: "SCARPE" gets
        // four blanks before " - ". The label may therefore be shortened, which is why the full
        // DESCRIZIONE is kept in the vector for the export query.
        lista->addItem(testo(st, 1).left(10).leftJustified(10, QLatin1Char(' ')) + QStringLiteral(" - ") + testo(st, 2));
        valori.emplace_back(testo(st, 0), testo(st, 1));
    }
    st.close();
}

// Order matters here: the link setting decides how the second list is filled, and both lists must
// hold their items before saved positions can be applied.
void TExportVenditaWebForm::Inizializzazione()
{
    icona(this);
    TTabXForm* ctx = Contesto();
    setCaption(QStringLiteral("Export vendita web - Utente: ") + ctx->NomeUtente + QStringLiteral(" - Ditta: ") + ctx->Ditta);
    TDataModuleWarf* dm = DM();
    // When this is set, the second list holds just the rows linked to the first choice, and the
    // two change handlers take effect; otherwise they return at once.
    collegate_ = dm->ValoreTabX(QStringLiteral("CollegaClass1"), false).trimmed() == QLatin1String("1");
    riempi(ComboClassificazione1, classi1_, 1, QString());
    if (!collegate_)
        riempi(ComboClassificazione2, classi2_, 2, QString());
    else {
        // With linked lists there is nothing to offer until a first classification is chosen. The
        // vector gets one blank entry to match the single blank item.
        ComboClassificazione2->addItem(QString());
        classi2_.assign(1, {});
    }
    // The settings hold item positions as text. Text that is not a number, or a position past the
    // end, leaves the current selection alone: "7" is ignored in a list of five items.
    auto posizione = [](QComboBox* c, const QString& t) {
        bool ok = false;
        const int i = t.trimmed().toInt(&ok);
        if (ok && i >= 0 && i < c->count()) c->setCurrentIndex(i);
    };
    EditFileExport->setText(dm->ValoreTabX(QStringLiteral("ExportVenditaWebFile"), false));
    EditFasciaNetto->setText(dm->ValoreTabX(QStringLiteral("ExportVenditaWebFascia"), false));
    if (dm->ValoreTabX(QStringLiteral("ExportVenditaWebQta"), false).trimmed() == QLatin1String("1"))
        RadioGroupQta->button(1)->setChecked(true);
    posizione(ComboClassificazione1, dm->ValoreTabX(QStringLiteral("ExportVenditaWebClassif1"), false));
    // The second list must be refilled for the restored first choice before its own position is
    // applied; against the single blank item, a saved position of 3 would be rejected.
    if (collegate_ && ComboClassificazione1->currentIndex() > 0) ComboClassificazione1Change();
    posizione(ComboClassificazione2, dm->ValoreTabX(QStringLiteral("ExportVenditaWebClassif2"), false));
    // Applies the lock on the first list when a second choice has just been restored.
    if (collegate_) ComboClassificazione2Change();
}

// Rebuilds the second list from the CODICE of the chosen first item. The rebuild leaves the blank
// item selected, so an earlier second choice does not survive a change of the first.
void TExportVenditaWebForm::ComboClassificazione1Change()
{
    if (!collegate_) return;
    const int i = ComboClassificazione1->currentIndex();
    if (i > 0)
        riempi(ComboClassificazione2, classi2_, 2, classi1_[size_t(i)].first);
    else {
        ComboClassificazione2->clear();
        ComboClassificazione2->addItem(QString());
        classi2_.assign(1, {});
    }
}

// While the lists are linked, a second choice freezes the first, because changing the first would
// replace the list that choice came from. Going back to the blank item unlocks it.
void TExportVenditaWebForm::ComboClassificazione2Change()
{
    if (!collegate_) return;
    ComboClassificazione1->setEnabled(ComboClassificazione2->currentIndex() <= 0);
}

void TExportVenditaWebForm::onClose(plat::CloseAction& action)
{
    // The options are company settings: a user who only reads leaves them
    // as they were.
    if (!SolaLetturaProfilo()) {
        plat::runGuarded(
            [&] {
                TDataModuleWarf* dm = DM();
                dm->SettaValoreTabX(QStringLiteral("ExportVenditaWebFile"), EditFileExport->text(), false);
                dm->SettaValoreTabX(QStringLiteral("ExportVenditaWebFascia"), EditFasciaNetto->text(), false);
                // No selection reads as -1 and is stored as 0, which is "Tutto" here and the blank
                // item for the two lists below.
                dm->SettaValoreTabX(QStringLiteral("ExportVenditaWebQta"), QString::number(qMax(0, RadioGroupQta->checkedId())), false);
                dm->SettaValoreTabX(QStringLiteral("ExportVenditaWebClassif1"), QString::number(qMax(0, ComboClassificazione1->currentIndex())), false);
                dm->SettaValoreTabX(QStringLiteral("ExportVenditaWebClassif2"), QString::number(qMax(0, ComboClassificazione2->currentIndex())), false);
            },
            this);
    }
    // The base class takes over the closing after the options have been written through the data
    // module.
    TFinestraModulo::onClose(action);
}

// Checks the options, reads the rows, filters them and then writes the file. Writing comes last,
// so a refused option or a database error during the main query leaves a file already at that path
// untouched.
void TExportVenditaWebForm::ButtonEsportaClick()
{
    // A new run starts from an empty log and bar: what the last one showed
    // is no answer to this one.
    MemoLog->clear();
    ProgressBar1->setValue(0);
    // A run refused or failed says so in the log and leaves the bar empty.
    auto rifiuta = [this](const QString& motivo, bool errore) {
        ProgressBar1->setValue(0);
        MemoLog->appendPlainText(QStringLiteral("Esportazione non eseguita: ") + motivo);
        if (errore) Errore(motivo);
        else Avviso(motivo);
    };
    const QString file = EditFileExport->text().trimmed();
    if (file.isEmpty()) {
        rifiuta(QStringLiteral("Specificare un file"), false);
        return;
    }
    const QString fasciaTesto = EditFasciaNetto->text().trimmed();
    if (fasciaTesto.isEmpty()) {
        rifiuta(QStringLiteral("Specificare una fascia"), false);
        return;
    }
    bool numerica = false;
    // The whole text must be an integer that fits an int: "2" passes, while "2,5" and "2A" are
    // refused.
    const int fascia = fasciaTesto.toInt(&numerica);
    if (!numerica) {
        rifiuta(QStringLiteral("La fascia per prezzo netto deve essere un numero intero"), false);
        return;
    }
    TTabXForm* ctx = Contesto();
    // A band that does not exist has no price for any article: the file
    // would offer every article at -1.
    {
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBDatabase1.readTransaction());
        ImpostaIstruzione(st, QStringLiteral("SELECT COUNT(*) FROM FASCESC WHERE ID = :FASCIA"),
                          {{QStringLiteral("FASCIA"), fascia}});
        st.execQuery();
        // COUNT(*) without grouping returns one row even when nothing matches, so the field can be
        // read without testing eof().
        const bool esiste = st.field(0).asInteger() > 0;
        st.close();
        if (!esiste) {
            rifiuta(QStringLiteral("La fascia %1 non esiste: indicare una fascia di prezzi presente").arg(fascia), false);
            return;
        }
    }
    TDataModuleWarf* dm = DM();
    const bool soloDisponibili = RadioGroupQta->checkedId() == 1;
    const int i1 = ComboClassificazione1->currentIndex(), i2 = ComboClassificazione2->currentIndex();
    // Columns are read by position below, with the usable quantity last at index 10. The inner
    // join drops articles without a stock row for the current warehouse and opening. COALESCE
    // makes a NULL and an empty extension match, since NULL = NULL is not true in SQL; the price
    // procedure gets '0' for either. FIRST 1 limits both subqueries to one row, as a value in the
    // select list must be. WHERE 1 = 1 lets the optional filters below be appended with AND.
    QString sql = QStringLiteral(
        "SELECT A.CODICE, A.ESTENSIONE, A.CODICE2, A.UDM, A.PREZZOLISTINOFORNITORE, A.CODICE3, A.DESCRIZIONE1, "
        "P.QNOECOMMERCECLI, (SELECT FIRST 1 C.DESCRIZIONE1 FROM CLASSIFICAZIONE1 C WHERE C.DESCRIZIONE = A.CLASSIFICAZIONE1), "
        "(SELECT FIRST 1 X.PREZZOSCONTATO FROM TROVAPREZZICONSCONTI(:FASCIA, A.CODICE, "
        "IIF(COALESCE(A.ESTENSIONE, '') = '', '0', A.ESTENSIONE), 1, CURRENT_DATE) X), ") +
        // The usable quantity as the warehouse data module reckons it, on the
        // same stock row.
        dm->EspressioneQUtileMag(QStringLiteral("P")) + QStringLiteral(
        " FROM ANAMAG A JOIN PROGMAG P ON P.MAGAZZINO = :MAG AND P.IDAPERTURA = :APE AND P.CODICE = A.CODICE AND "
        "COALESCE(P.ESTENSIONE, '') = COALESCE(A.ESTENSIONE, '') WHERE 1 = 1");
    const QString ordine = QStringLiteral(" ORDER BY A.CODICE, A.ESTENSIONE");
    ParametriSql parametri = {{QStringLiteral("FASCIA"), fascia},
                              {QStringLiteral("MAG"), dm->MagazzinoCorrente},
                              {QStringLiteral("APE"), dm->IDAperturaCorrente}};
    // Index 0 is the blank item and adds no filter. Articles store the DESCRIZIONE of their
    // classification, the second of the pair, whereas the link between the two lists uses CODICE,
    // the first.
    if (i1 > 0) {
        sql += QStringLiteral(" AND A.CLASSIFICAZIONE1 = :C1");
        parametri.emplace_back(QStringLiteral("C1"), classi1_[size_t(i1)].second);
    }
    if (i2 > 0) {
        sql += QStringLiteral(" AND A.CLASSIFICAZIONE2 = :C2");
        parametri.emplace_back(QStringLiteral("C2"), classi2_[size_t(i2)].second);
    }
    // Sorting is appended last because ORDER BY has to follow the optional conditions.
    sql += ordine;
    std::vector<TArticoloVenditaWeb> articoli;
    // Counts just the articles left out for a fractional quantity; those dropped by the "Qta utile
    // > 0" option are not included.
    int scartati = 0;
    try {
        struct Letto {
            TArticoloVenditaWeb a;
            QString estensione;
            double noEcommerce = 0, utile = 0;
        };
        // The rows are held in memory first, so the statement is closed before the filtering
        // starts and the total for the progress bar is known.
        std::vector<Letto> letti;
        {
            plat::Statement st(&ctx->IBDatabase1, &ctx->IBDatabase1.readTransaction());
            ImpostaIstruzione(st, sql, parametri);
            for (st.execQuery(); !st.eof(); st.next()) {
                Letto l;
                l.a.Codice = testo(st, 0);
                l.estensione = testo(st, 1);
                l.a.Codice2 = testo(st, 2);
                l.a.Udm = testo(st, 3);
                l.a.PrezzoListino = numero(st, 4);
                l.a.Codice3 = testo(st, 5);
                l.a.Descrizione1 = testo(st, 6);
                l.noEcommerce = numero(st, 7);
                l.a.Classe1 = testo(st, 8);
                l.a.PrezzoNetto = numero(st, 9);
                l.utile = numero(st, 10);
                letti.push_back(std::move(l));
            }
            st.close();
        }
        const size_t totale = letti.size();
        articoli.reserve(totale);
        for (size_t i = 0; i < totale; ++i) {
            Letto& l = letti[i];
            // A quantity of 2.5 is logged and left out, and 3 goes on. -2 is whole as well, so it
            // is exported under "Tutto" and dropped under "Qta utile > 0". The whole-number test
            // comes first, so -0.5 is logged under either option.
            const double utile = l.utile;
            // The shop takes whole pieces only: an article whose available
            // quantity is not whole is left out of the file and told.
            if (utile != std::floor(utile)) {
                MemoLog->appendPlainText(QStringLiteral("Articolo ") + (l.a.Codice + QLatin1Char(' ') + l.estensione).trimmed() +
                                         QStringLiteral(" non esportato: la quantità disponibile (") +
                                         plat::floatToStr(utile) + QStringLiteral(") non è un numero intero di pezzi"));
                ++scartati;
            } else if (!(soloDisponibili && utile <= 0)) {
                // Both tests look at the usable quantity alone, and QNOECOMMERCECLI is added
                // afterwards: 3 usable and 2 in that column are exported as 5.
                l.a.Disponibilita = utile + l.noEcommerce;
                articoli.push_back(std::move(l.a));
            }
            // With three rows the bar shows 33, 67 and 100. The total cannot be 0 inside the loop;
            // a query without rows skips it, and the file is written all the same.
            ProgressBar1->setValue(int(std::lround(100.0 * double(i + 1) / double(totale))));
        }
        // The path is the trimmed text checked at the start, and the content is complete in memory
        // before the call.
        ScriviFileIntero(file, FileVenditaWeb(articoli));
    } catch (const ErroreIO& e) {
        rifiuta(e.text(), true);
        return;
    } catch (const plat::DbError& e) {
        rifiuta(e.text(), true);
        return;
    }
    // The file has been written in both cases; the warning tells the user that it lacks some
    // articles.
    if (scartati == 0)
        Informazione(QStringLiteral("Operazione completata"));
    else
        Avviso(QStringLiteral("Esportazione completata con ") + QString::number(scartati) +
               (scartati == 1 ? QStringLiteral(" articolo non esportato") : QStringLiteral(" articoli non esportati")) +
               QStringLiteral(": la quantità disponibile non è un numero intero di pezzi (vedere il log). Correggere le "
                              "giacenze e ripetere l'esportazione."));
}

// ---------------------------------------------------------------- product feed

QStringList IntestazioneRamotel()
{
    // The position of a name is its column number, and CampiRamotel fills columns by that number,
    // from 1 for Brand to 48 for the last. The two names with characters outside ASCII are decoded
    // explicitly as UTF-8.
    return QStringList{
        QStringLiteral("Brand"), QStringLiteral("Barcode"), QStringLiteral("SKU"), QStringLiteral("cod_configurabile"),
        QStringLiteral("Cod_Colore"), QStringLiteral("Taglia"), QStringLiteral("Stagione"), QStringLiteral("Collection"),
        QStringLiteral("Dettaglio"), QStringLiteral("Altezza tacco o zeppa"), QStringLiteral("Altezza tacco o zeppa in inch"),
        QStringLiteral("Macro_Category"), QStringLiteral("Genere"), QStringLiteral("Micro_Category"),
        QStringLiteral("NomeArticolo"), QStringLiteral("TitoloArticolo_IT"), QStringLiteral("TitoloArticolo_EN"),
        QStringLiteral("TitoloArticolo_ES"), QStringLiteral("DescrizioneArticolo_IT"), QStringLiteral("DescrizioneArticolo_EN"),
        QStringLiteral("DescrizioneArticolo_ES"), QStringLiteral("Sigla_Composizione"), QStringLiteral("ColoreSemplice_IT"),
        QStringLiteral("ColoreSemplice_EN"), QStringLiteral("ColoreSemplice_ES"), QStringLiteral("Colore_IT"),
        QStringLiteral("Colore_EN"), QStringLiteral("Colore_ES"), QStringLiteral("sku_correlato"), QStringLiteral("sku_crossell"),
        QStringLiteral("Cod_Doganale"), QStringLiteral("composition"), QStringLiteral("composition ITA"),
        QStringLiteral("composition ES"), QStringLiteral("cites"), QStringLiteral("type_of_product"), QStringLiteral("made_in"),
        QStringLiteral("country_of_origin"), QStringLiteral("specie_animale"), QStringLiteral("Peso"),
        QString::fromUtf8("ListinoRetail_1_€_WorldWide"), QStringLiteral("ListinoRetail_2_gbp_greatbritain"),
        QStringLiteral("ListinoRetail_3_$_USA_CANADA"), QStringLiteral("ListinoRetail_4_EUR_RUSSIA"),
        QStringLiteral("ListinoRetail_5_EUR_INTERNATIONAL"), QStringLiteral("ListinoRetail_6_YEN_JAPAN"),
        QStringLiteral("ListinoRetail_7_EUR_ASIA/CINA/HK/AUSTR"), QString::fromUtf8("Vestibilità")};
}

// Fills the columns that have a source and leaves the others as empty strings, among them 16, 18
// to 21 and 40 to 47. They must still be present to keep later values under their headings.
QStringList CampiRamotel(const TUnitaRamotel& u)
{
    QStringList c(48);
    // Takes the column number counted from 1 as in the header, so f(1, ...) sets c[0]; a number
    // outside 1 to 48 would index past the list.
    auto f = [&](int n, const QString& v) { c[n - 1] = v; };
    // The size is the first two characters of the extension: "42ROSSO" gives "42", and a shorter
    // extension is used whole.
    const QString taglia = u.Estensione.left(2);
    const QString c3 = u.C[3].trimmed(), c4 = u.C[4].trimmed();
    // The English title joins the first word of list 3 with the last word of list 4: "Scarpe
    // donna" and "Tacco alto" give "Scarpe alto". Trimming beforehand matters, as a trailing blank
    // would make the last section empty.
    const QString primaC3 = c3.section(QLatin1Char(' '), 0, 0).trimmed();
    const QString ultimaC4 = c4.section(QLatin1Char(' '), -1).trimmed();
    f(1, u.C[1]);
    f(2, u.Barcode.left(16));
    // Article "A100" with extension "42ROSSO" gets the SKU "A10042", while the next column keeps
    // "A100", the value shared by the sizes of one article.
    f(3, u.Codice + taglia);
    f(4, u.Codice);
    f(5, u.Classificazione7);
    f(6, taglia);
    f(7, u.C[2]);
    f(8, u.C[1]);
    f(9, u.C[8]);
    f(10, u.Info7);
    f(11, u.Info7);
    f(12, u.C[9]);
    f(13, u.C[10]);
    f(14, u.C[11]);
    f(15, u.Descrizione1);
    f(17, primaC3 + QLatin1Char(' ') + ultimaC4);
    f(22, u.Info9);
    f(24, u.C[13]);
    f(27, u.C[7]);
    f(31, u.C[14]);
    f(32, u.Info10);
    f(35, u.Info8);
    f(36, u.C[9]);
    f(37, u.C[15]);
    f(38, u.C[15]);
    f(39, u.Info11);
    f(48, u.C[16]);
    return c;
}

// The header goes through RigheWeb as the first row, unlike in the sales file, so names and values
// follow the same formatting. A brand without units gives a file with the header alone.
QByteArray FileProdottiRamotel(const std::vector<TUnitaRamotel>& unita)
{
    std::vector<QStringList> r;
    r.reserve(unita.size() + 1);
    r.push_back(IntestazioneRamotel());
    for (const TUnitaRamotel& u : unita) r.push_back(CampiRamotel(u));
    return RigheWeb(r, false);
}

TExpRamotelForm::TExpRamotelForm(TDataModuleBase** slotDataModule, QWidget* parent) : TFinestraModulo(slotDataModule, parent)
{
    setObjectName(QStringLiteral("ExpRamotelForm"));
    resize(560, 180);
    auto* l = new QGridLayout(this);
    ButtonFile = new QPushButton(QStringLiteral("File"));
    EditFile = new QLineEdit;
    ButtonMarchio = new QPushButton(QStringLiteral("Marchio"));
    ComboBoxMarchio = new QComboBox;
    ButtonGenera = new QPushButton(QStringLiteral("Genera"));
    l->addWidget(ButtonFile, 0, 0);
    l->addWidget(EditFile, 0, 1);
    l->addWidget(ButtonMarchio, 1, 0);
    l->addWidget(ComboBoxMarchio, 1, 1);
    l->addWidget(ButtonGenera, 2, 1, Qt::AlignRight);
    connect(ButtonGenera, &QPushButton::clicked, this, &TExpRamotelForm::ButtonGeneraClick);
    // The brand is chosen in the list beside it.
    connect(ButtonMarchio, &QPushButton::clicked, ComboBoxMarchio, [this] { ComboBoxMarchio->setFocus(); });
    connect(ButtonFile, &QPushButton::clicked, this, [this] { scegliCsv(this, EditFile, QStringLiteral("File")); });
    Inizializzazione();
}

// Unchecked cast, valid because ApriExpRamotelFormX creates a TDataModuleLert for this window.
TDataModuleLert* TExpRamotelForm::DM() const { return static_cast<TDataModuleLert*>(DataModule()); }

void TExpRamotelForm::Inizializzazione()
{
    icona(this);
    TTabXForm* ctx = Contesto();
    setCaption(QStringLiteral("Export prodotti Ramotel - Utente: ") + ctx->NomeUtente + QStringLiteral(" - Ditta: ") + ctx->Ditta);
    ComboBoxMarchio->clear();
    marchi_.clear();
    plat::Statement st(&ctx->IBDatabase1, &ctx->IBDatabase1.readTransaction());
    st.setSql(QStringLiteral("SELECT DESCRIZIONE1, DESCRIZIONE FROM CLASSIFICAZIONE1 ORDER BY DESCRIZIONE1"));
    for (st.execQuery(); !st.eof(); st.next()) {
        ComboBoxMarchio->addItem(testo(st, 0));
        // Appended in step with the combo items: the user sees DESCRIZIONE1, and the query needs
        // the DESCRIZIONE at the same index.
        marchi_ << testo(st, 1);
    }
    st.close();
    // A combo box selects its first item as soon as one is added. Clearing that makes the user
    // pick a brand, and ButtonGeneraClick refuses to run without one.
    ComboBoxMarchio->setCurrentIndex(-1);
    // The key must be the same one onClose writes. The brand is not saved, so it is chosen again
    // each time the window opens.
    EditFile->setText(DM()->ValoreTabX(QStringLiteral("EXPTESSAROFILE"), false));
}

void TExpRamotelForm::onClose(plat::CloseAction& action)
{
    if (!SolaLetturaProfilo())
        plat::runGuarded([&] { DM()->SettaValoreTabX(QStringLiteral("EXPTESSAROFILE"), EditFile->text(), false); }, this);
    TFinestraModulo::onClose(action);
}

std::vector<TUnitaRamotel> TExpRamotelForm::LeggiUnita(const QString& marchio)
{
    // Result columns are 0 to 9 for the unit, its article and the ANAMAG2 fields, 10 to 13 for
    // lists 1 to 4, and 14 to 23 for lists 7 to 16. The read loop counts on this order.
    QString sql = QStringLiteral(
        "SELECT S.CODICEBARCODE, A.CODICE, A.ESTENSIONE, A.DESCRIZIONE1, B.CLASSIFICAZIONE7, B.INFO7, B.INFO8, B.INFO9, "
        "B.INFO10, B.INFO11, C1.DESCRIZIONE1, C2.DESCRIZIONE1, C3.DESCRIZIONE1, C4.DESCRIZIONE1");
    for (int n = 7; n <= 16; ++n) sql += QStringLiteral(", K%1.DESCRIZIONE1").arg(n);
    // Lists 2 to 4 hang from one another by the parent's code, cast to text for the comparison. A
    // level without a match leaves the deeper ones empty too: no C2 row means no C3 and no C4. The
    // left joins keep such units, while a unit without an article or a list 1 row is dropped.
    sql += QStringLiteral(
        " FROM ANASERMAG S JOIN ANAMAG A ON A.CODICE = S.CODICEARTICOLO AND "
        "COALESCE(A.ESTENSIONE, '') = COALESCE(S.ESTENSIONECODICE, '') "
        "JOIN CLASSIFICAZIONE1 C1 ON C1.DESCRIZIONE = A.CLASSIFICAZIONE1 "
        "LEFT JOIN CLASSIFICAZIONE2 C2 ON C2.DESCRIZIONE = A.CLASSIFICAZIONE2 AND C2.CODICECOLLEGAMENTO = CAST(C1.CODICE AS VARCHAR(10)) "
        "LEFT JOIN CLASSIFICAZIONE3 C3 ON C3.DESCRIZIONE = A.CLASSIFICAZIONE3 AND C3.CODICECOLLEGAMENTO = CAST(C2.CODICE AS VARCHAR(10)) "
        "LEFT JOIN CLASSIFICAZIONE4 C4 ON C4.DESCRIZIONE = A.CLASSIFICAZIONE4 AND C4.CODICECOLLEGAMENTO = CAST(C3.CODICE AS VARCHAR(10)) "
        "LEFT JOIN ANAMAG2 B ON B.CODICE = A.CODICE AND COALESCE(B.ESTENSIONE, '') = COALESCE(A.ESTENSIONE, '')");
    // arg() replaces every %1, so n = 7 gives "LEFT JOIN CLASSIFICAZIONE7 K7 ON K7.DESCRIZIONE =
    // B.CLASSIFICAZIONE7". These lists match on the description alone, without a parent code.
    for (int n = 7; n <= 16; ++n)
        sql += QStringLiteral(" LEFT JOIN CLASSIFICAZIONE%1 K%1 ON K%1.DESCRIZIONE = B.CLASSIFICAZIONE%1").arg(n);
    sql += QStringLiteral(" WHERE A.CLASSIFICAZIONE1 = :MARCHIO ORDER BY A.CODICE, A.ESTENSIONE, S.CODICESERIALE");
    TTabXForm* ctx = Contesto();
    plat::Statement st(&ctx->IBDatabase1, &ctx->IBDatabase1.readTransaction());
    ImpostaIstruzione(st, sql, {{QStringLiteral("MARCHIO"), marchio}});
    std::vector<TUnitaRamotel> out;
    for (st.execQuery(); !st.eof(); st.next()) {
        TUnitaRamotel u;
        u.Barcode = testo(st, 0);
        u.Codice = testo(st, 1);
        u.Estensione = testo(st, 2);
        u.Descrizione1 = testo(st, 3);
        u.Classificazione7 = testo(st, 4);
        u.Info7 = testo(st, 5);
        u.Info8 = testo(st, 6);
        u.Info9 = testo(st, 7);
        u.Info10 = testo(st, 8);
        u.Info11 = testo(st, 9);
        // List 1 is in column 10 and list 4 in column 13.
        for (int n = 1; n <= 4; ++n) u.C[size_t(n)] = testo(st, 9 + n);
        // List 7 is in column 14 and list 16 in column 23. C[5] and C[6] are not read and stay
        // empty.
        for (int n = 7; n <= 16; ++n) u.C[size_t(n)] = testo(st, 14 + n - 7);
        out.push_back(std::move(u));
    }
    st.close();
    return out;
}

// Reading and formatting finish before the file is written, so a database error leaves a file
// already at that path untouched.
void TExpRamotelForm::ButtonGeneraClick()
{
    const QString file = EditFile->text().trimmed();
    if (file.isEmpty()) {
        Avviso(QStringLiteral("Specificare un file"));
        return;
    }
    const int i = ComboBoxMarchio->currentIndex();
    // Catches the case of no brand chosen, where the index is -1, before it is used on marchi_.
    if (i < 0 || i >= marchi_.size()) {
        Avviso(QStringLiteral("Selezionare un marchio"));
        return;
    }
    try {
        ScriviFileIntero(file, FileProdottiRamotel(LeggiUnita(marchi_[i])));
    } catch (const ErroreIO& e) {
        Errore(e.text());
        return;
    } catch (const plat::DbError& e) {
        Errore(e.text());
        return;
    }
    Informazione(QStringLiteral("Operazione completata"));
}

// ---------------------------------------------------------------- the exports

int ApriExportVenditaWebFormX(int utente, int idFinestra)
{
    AperturaFinestra a;
    a.parametri = {ParametriChiamata::ArchivioListino, ParametriChiamata::BinDir, ParametriChiamata::TempDirTabelle,
                   ParametriChiamata::PercorsoImmagini};
    a.connettiListino = true;
    a.creaDataModule = [](TTabXForm** slot) -> TDataModuleBase* { return new TDataModuleWarf(slot); };
    a.creaFinestra = [](TDataModuleBase** slot) -> TFinestraModulo* { return new TExportVenditaWebForm(slot); };
    return EseguiApertura(utente, idFinestra, a);
}

int ApriExpRamotelFormX(int utente, int idFinestra)
{
    // This window sets neither call parameters nor the price list connection and keeps the
    // defaults of AperturaFinestra.
    AperturaFinestra a;
    a.creaDataModule = [](TTabXForm** slot) -> TDataModuleBase* { return new TDataModuleLert(slot); };
    a.creaFinestra = [](TDataModuleBase** slot) -> TFinestraModulo* { return new TExpRamotelForm(slot); };
    return EseguiApertura(utente, idFinestra, a);
}

} // namespace warf

// C linkage keeps the symbol name unmangled so that it can be looked up by name, and default
// visibility exports it even from a library built with hidden symbols. Renaming it or changing its
// parameters breaks callers without a compile error.
extern "C" __attribute__((visibility("default"))) int32_t ShowExportVenditaWebFormX(int32_t utente, int32_t idFinestra)
{
    return warf::ApriExportVenditaWebFormX(utente, idFinestra);
}

// Entry point of the brand feed window, under the same linkage rules as the one above.
extern "C" __attribute__((visibility("default"))) int32_t ShowExpRamotelFormX(int32_t utente, int32_t idFinestra)
{
    return warf::ApriExpRamotelFormX(utente, idFinestra);
}
