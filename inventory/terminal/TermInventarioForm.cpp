/*
 * Runs a stock count on a terminal as a set of pages shown one at a time. A scan is resolved to an
 * article by exact code, then by part of a code with a list to choose from; the article goes
 * through a confirmation if it was already counted, then to the quantity page, whose confirm hands
 * the count to TScritturaInventario and returns to the scan. SettaSituazione fills a page from the
 * shared Selezionato, TestoLista and FiltroLista, so these must be set before it is called. The
 * error page remembers where it came from, and the label page rejoins the path at the quantity
 * page.
 */
#include "inventory/terminal/TermInventarioForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <cmath>

#include "articles/tools/UltimaVendita.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/print/label/StampaTermica.h"
#include "inventory/windows/ScritturaInventario.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/PresaMagazzino.h"
#include "warehouse/windows/etichette/StampanteEtichette.h"

namespace warf {

using terminale::Etichetta;
using terminale::Pulsante;

namespace terminale_inventario {

// Exactly five digits ending in 0 become a code prefix: 12340 gives STAR-1234. Other text gives a
// null string, which CercaBarcode takes as "no such form" and goes on with the barcode as scanned.
QString ConvertiCodiceStar(const QString& barcode)
{
    static const QRegularExpression cifre(QStringLiteral("^[0-9]{4}0$"));
    if (!cifre.match(barcode).hasMatch()) return QString();
    return QStringLiteral("STAR-") + barcode.left(4);
}

// Accepts a whole number with an optional sign and blanks around it: " +12 " gives 12, while "1.5"
// and the empty text are refused. The limit of nine digits keeps the value within an int, so toInt
// cannot overflow. On refusal valore is left untouched, and callers may rely on what they put
// there.
bool Intero(const QString& testo, int& valore)
{
    static const QRegularExpression intero(QStringLiteral("^\\s*[-+]?[0-9]{1,9}\\s*$"));
    if (!intero.match(testo).hasMatch()) return false;
    valore = testo.trimmed().toInt();
    return true;
}

// Rounds to the nearest whole number with halves away from zero: 2.5 gives 3 and -2.5 gives -3.
int InteroDa(double valore) { return int(std::lround(valore)); }

// Takes the quantity per pack from the article's notes. "*QCF: 12 pz" gives "12"; without the tag,
// or with something after it that is not a whole number, the current text stays. Empty or "0" ends
// as "1", so the field is never proposed blank.
QString QtaConfDaNote(const QString& note, const QString& attuale)
{
    QString quantita = attuale;
    // The blank belongs to the tag, so the number must follow it directly: with a second blank the
    // cut below leaves nothing and the current text is kept.
    const QString tag = QStringLiteral("*QCF: ");
    const qsizetype i = note.indexOf(tag);
    if (i >= 0) {
        QString resto = note.mid(i + tag.size());
        static const QRegularExpression fine(QStringLiteral("[ \\r\\n]"));
        const qsizetype f = resto.indexOf(fine);
        if (f >= 0) resto.truncate(f);
        int n = 0;
        if (!resto.isEmpty() && Intero(resto, n)) quantita = resto;
    }
    if (quantita.trimmed().isEmpty() || quantita.trimmed() == QLatin1String("0")) quantita = QStringLiteral("1");
    return quantita;
}

// Picks the label template by type and code length: a code of 13 characters takes the "13" file
// and one of 14 the "20" file, while type 2 has a single file for both. An unknown type gives a
// null string, on which the caller skips the printing.
QString ModelloEtichetta(int tipo, int lunghezzaCodice)
{
    const bool lungo = lunghezzaCodice >= 14;
    switch (tipo) {
    case 0: return lungo ? QStringLiteral("StEticArt20.TXT") : QStringLiteral("StEticArt13.TXT");
    case 1: return lungo ? QStringLiteral("StEtic2Art20.TXT") : QStringLiteral("StEtic2Art13.TXT");
    case 2: return QStringLiteral("StEtic3Art.TXT");
    default: return QString();
    }
}

// Builds one fixed-width line of 30 characters at most: date 8, number 4, quantity 4, name 9, plus
// separators. 5 March 2024, number 123456, quantity 12 and "Ferramenta Nord" give "05/03/24 1234
// Q:  12 Ferrament". An invalid date is not padded, so that line starts eight characters further
// left.
QString RigaRiepilogo(const QDate& data, const QString& numero, double quantita, const QString& ragioneSociale)
{
    QString nome = ragioneSociale;
    // The pair is replaced before the single characters, so a Windows line end becomes one blank
    // and not two. No line end may survive, as each order must stay on its own line of the
    // summary.
    nome.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    nome.replace(QLatin1Char('\r'), QLatin1Char(' '));
    nome.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return (data.isValid() ? data.toString(QStringLiteral("dd/MM/yy")) : QString()) + QLatin1Char(' ') +
           numero.left(4).leftJustified(4, QLatin1Char(' ')) + QStringLiteral(" Q:") +
           plat::floatToStr(quantita).left(4).rightJustified(4, QLatin1Char(' ')) + QLatin1Char(' ') + nome.left(9);
}

} // namespace terminale_inventario

using namespace terminale_inventario;

namespace {

// Common set-up of the two grids: rows are only read and picked, one at a time. The widths given
// here are the unscaled ones; Inizializzazione sets them again once the terminal's scale is known.
QTableWidget* griglia(QWidget* padre, const char* nome, const QStringList& titoli, const QList<int>& larghezze)
{
    auto* g = new QTableWidget(0, int(titoli.size()), padre);
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(titoli);
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int i = 0; i < larghezze.size(); ++i) g->setColumnWidth(i, larghezze[i]);
    return g;
}

// The text ends with an open WHERE that leggiArticoli completes. Warehouse and opening stand in
// the ON clause, so an article without a progressive there still comes out, with null quantities;
// in the WHERE they would drop it. IS NOT DISTINCT FROM pairs a null extension with a null one,
// which a plain equals sign would not.
const QString kArticoli = QStringLiteral(
    "SELECT A.ID, A.CODICE, A.ESTENSIONE, A.DESCRIZIONE1, A.NOTE, P.QUANTITAPRESENTE, P.UBICAZIONE, P.ORDINICLI, "
    "P.ORDINIFOR FROM ANAMAG A LEFT JOIN PROGMAG P ON P.CODICE = A.CODICE AND P.ESTENSIONE IS NOT DISTINCT FROM "
    "A.ESTENSIONE AND P.MAGAZZINO = :MAG AND P.IDAPERTURA = :IDAP WHERE ");

} // namespace

// The pages are built first because the connections below need the widgets they create, and
// Inizializzazione comes last because it fills and scales those widgets and enters the first page.
TTermInventarioForm::TTermInventarioForm(TDataModuleBase** slotDataModule, QWidget* parent)
    : TFinestraModulo(slotDataModule, parent)
{
    setObjectName(QStringLiteral("TTermInventarioForm"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    Pagine = new terminale::TPagineTerminale(this);
    Pagine->setObjectName(QStringLiteral("Pagine"));
    v->addWidget(Pagine);
    Pagine->AggiungiPagina(paginaArticolo());
    Pagine->AggiungiPagina(paginaQuantita());
    PaginaErrore = new terminale::TPaginaErrore(QStringLiteral("St. Etic."), Pagine);
    Pagine->AggiungiPagina(PaginaErrore);
    Pagine->AggiungiPagina(paginaConferma());
    Pagine->AggiungiPagina(paginaSceltaArt());
    Pagine->AggiungiPagina(paginaStampaEtic());
    Pagine->AggiungiPagina(paginaRiepilogo());

    // Wraps the handlers that change page or reach the archive in plat::guarded, with this window
    // as the context. A new handler that runs a query belongs inside it too, as Qt does not
    // support exceptions leaving a slot.
    auto g = [this](auto f) { return plat::guarded(std::move(f), this); };
    connect(Articolo_ButtonChiudi, &QPushButton::clicked, this, [this] { close(); });
    connect(Quantita_ButtonChiudi, &QPushButton::clicked, this, [this] { close(); });
    connect(Quantita_ButtonAnnulla, &QPushButton::clicked, this, g([this] { SettaSituazione(Articolo); }));
    connect(Quantita_ButtonConferma, &QPushButton::clicked, this, g([this] { Quantita_ButtonConfermaClick(); }));
    connect(Quantita_ButtonDettagli, &QPushButton::clicked, this, g([this] { SettaSituazione(Riepilogo); }));
    connect(Quantita_EditQta, &QLineEdit::returnPressed, this, g([this] { Quantita_ButtonConfermaClick(); }));
    connect(PaginaErrore->ButtonOk, &QPushButton::clicked, this, g([this] { ErroreOkClick(); }));
    connect(PaginaErrore->ButtonSecondo, &QPushButton::clicked, this, g([this] { ErroreStEticClick(); }));
    // The destinations are read when the button is clicked, not when it is connected, so one pair
    // of connections serves whatever chiediConferma stored last.
    connect(Conferma_ButtonSi, &QPushButton::clicked, this, g([this] { SettaSituazione(confermaSi_); }));
    connect(Conferma_ButtonNo, &QPushButton::clicked, this, g([this] { SettaSituazione(confermaNo_); }));
    connect(SceltaArt_ButtonConferma, &QPushButton::clicked, this, g([this] { SceltaArt_ButtonConfermaClick(); }));
    connect(SceltaArt_ButtonAnnulla, &QPushButton::clicked, this, g([this] { SettaSituazione(Articolo); }));
    connect(SceltaArt_ButtonStEtic, &QPushButton::clicked, this, g([this] { SceltaArt_ButtonStEticClick(); }));
    connect(SceltaArt_Grid, &QTableWidget::cellDoubleClicked, this, g([this] { SceltaArt_ButtonConfermaClick(); }));
    connect(StampaEtic_ButtonStampa, &QPushButton::clicked, this, g([this] { StampaEtic_ButtonStampaClick(); }));
    connect(StampaEtic_ButtonAnnulla, &QPushButton::clicked, this, g([this] { SettaSituazione(Articolo); }));
    for (QLineEdit* e : {StampaEtic_EditCodice, StampaEtic_EditEstensione, StampaEtic_EditQtaConf, StampaEtic_EditNumEtic})
        connect(e, &QLineEdit::returnPressed, this, g([this] { StampaEtic_ButtonStampaClick(); }));
    connect(Riepilogo_ButtonChiudi, &QPushButton::clicked, this, g([this] { SettaSituazione(Quantita); }));
    terminale::CollegaScansione(Articolo_EditBarcode, [this](const QString& b) { CercaBarcode(b); });
    // The count writes; finding articles, printing labels and reading the
    // open orders only look. Enter in the quantity reaches the count's
    // handler, which refuses for a read-only user.
    ComandiScrittura({Quantita_ButtonConferma});
    setKeyPreview(true);

    Inizializzazione();
}

// The body runs before the members and the base class are destroyed, so key preview is switched
// off while the window is still whole.
TTermInventarioForm::~TTermInventarioForm() { setKeyPreview(false); }

// The cast is not checked at run time: the slot given to the constructor must hold a
// TDataModuleWarf.
TDataModuleWarf* TTermInventarioForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }
plat::Database& TTermInventarioForm::db() const { return Contesto()->IBDatabase1; }
// Text that is empty or not a number gives 0 here, and likewise for the opening below; the queries
// then look for warehouse or opening 0.
int TTermInventarioForm::magazzino() const { return DM()->MagazzinoCorrente.trimmed().toInt(); }
int TTermInventarioForm::apertura() const { return DM()->IDAperturaCorrente.trimmed().toInt(); }

QWidget* TTermInventarioForm::paginaArticolo()
{
    auto* p = new QWidget(Pagine);
    p->setObjectName(QStringLiteral("Articolo"));
    auto* v = new QVBoxLayout(p);
    v->addWidget(Etichetta(QStringLiteral("Selezionare un articolo:"), p));
    Articolo_EditBarcode = new QLineEdit(p);
    Articolo_EditBarcode->setObjectName(QStringLiteral("Articolo_EditBarcode"));
    v->addWidget(Articolo_EditBarcode);
    v->addStretch(1);
    Articolo_ButtonChiudi = Pulsante(QStringLiteral("Chiudi"), p, "Articolo_ButtonChiudi");
    v->addWidget(Articolo_ButtonChiudi);
    return p;
}

// The value labels are created empty and named, and SettaSituazione fills them each time the page
// is entered. Row 3, the log grid, takes the spare height.
QWidget* TTermInventarioForm::paginaQuantita()
{
    auto* p = new QWidget(Pagine);
    p->setObjectName(QStringLiteral("Quantita"));
    auto* g = new QGridLayout(p);
    g->setContentsMargins(2, 2, 2, 2);
    g->setVerticalSpacing(1);
    auto valore = [p](const char* nome, bool aCapo = false) {
        QLabel* l = Etichetta(QString(), p, aCapo);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    Quantita_LabelArticolo = valore("Quantita_LabelArticolo");
    Quantita_LabelDescrizione = valore("Quantita_LabelDescrizione", true);
    Quantita_LabelUbicazione = valore("Quantita_LabelUbicazione");
    Quantita_CaptionUV = Etichetta(QStringLiteral("U.v.:"), p);
    Quantita_LabelUV = valore("Quantita_LabelUV");
    // A label does not paint its own background by default; without this the window colour that
    // AggiornaUltimaVendita sets in the palette would not show.
    Quantita_LabelUV->setAutoFillBackground(true);
    g->addWidget(Etichetta(QStringLiteral("Art.:"), p), 0, 0);
    g->addWidget(Quantita_LabelArticolo, 0, 1, 1, 3);
    g->addWidget(Etichetta(QStringLiteral("Descr.:"), p), 1, 0, Qt::AlignTop);
    g->addWidget(Quantita_LabelDescrizione, 1, 1, 1, 3);
    g->addWidget(Etichetta(QStringLiteral("Ubic.:"), p), 2, 0);
    g->addWidget(Quantita_LabelUbicazione, 2, 1);
    g->addWidget(Quantita_CaptionUV, 2, 2);
    g->addWidget(Quantita_LabelUV, 2, 3);
    // These widths are repeated in Inizializzazione, where they are scaled; a change here alone is
    // overwritten there.
    Quantita_GridLog = griglia(p, "Quantita_GridLog", {QStringLiteral("Data"), QStringLiteral("Ora"), QStringLiteral("Q.")},
                               {75, 45, 65});
    g->addWidget(Quantita_GridLog, 3, 0, 1, 4);
    Quantita_LabelQtaPres = valore("Quantita_LabelQtaPres");
    Quantita_LabelQtaUtile = valore("Quantita_LabelQtaUtile");
    Quantita_LabelQtaCli = valore("Quantita_LabelQtaCli");
    Quantita_LabelQtaFor = valore("Quantita_LabelQtaFor");
    g->addWidget(Etichetta(QStringLiteral("Q. pres.:"), p), 4, 0);
    g->addWidget(Quantita_LabelQtaPres, 4, 1);
    g->addWidget(Etichetta(QStringLiteral("Q. utile:"), p), 4, 2);
    g->addWidget(Quantita_LabelQtaUtile, 4, 3);
    g->addWidget(Etichetta(QStringLiteral("Q.Imp.Cli:"), p), 5, 0);
    g->addWidget(Quantita_LabelQtaCli, 5, 1);
    g->addWidget(Etichetta(QStringLiteral("Q.Imp.For:"), p), 5, 2);
    g->addWidget(Quantita_LabelQtaFor, 5, 3);
    g->addWidget(Etichetta(QString::fromUtf8("Quantità"), p), 6, 0);
    Quantita_EditQta = new QLineEdit(p);
    Quantita_EditQta->setObjectName(QStringLiteral("Quantita_EditQta"));
    g->addWidget(Quantita_EditQta, 6, 1, 1, 3);
    Quantita_ButtonConferma = Pulsante(QStringLiteral("Conferma"), p, "Quantita_ButtonConferma");
    Quantita_ButtonAnnulla = Pulsante(QStringLiteral("Annulla"), p, "Quantita_ButtonAnnulla");
    Quantita_ButtonChiudi = Pulsante(QStringLiteral("Chiudi"), p, "Quantita_ButtonChiudi");
    Quantita_ButtonDettagli = Pulsante(QStringLiteral("Dettagli"), p, "Quantita_ButtonDettagli");
    g->addWidget(Quantita_ButtonConferma, 7, 0, 1, 2);
    g->addWidget(Quantita_ButtonAnnulla, 7, 2, 1, 2);
    g->addWidget(Quantita_ButtonChiudi, 8, 0, 1, 2);
    g->addWidget(Quantita_ButtonDettagli, 8, 2, 1, 2);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setRowStretch(3, 1);
    return p;
}

// The question is fixed text; what Si and No lead to is decided by chiediConferma at each use.
QWidget* TTermInventarioForm::paginaConferma()
{
    auto* p = new QWidget(Pagine);
    p->setObjectName(QStringLiteral("Conferma"));
    auto* v = new QVBoxLayout(p);
    auto* h = new QHBoxLayout;
    auto* icona = new QLabel(p);
    icona->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    h->addWidget(icona, 0, Qt::AlignTop);
    Conferma_LabelMessaggio =
        Etichetta(QString::fromUtf8("Attenzione: articolo già inventariato.\nProseguire?"), p, true);
    Conferma_LabelMessaggio->setObjectName(QStringLiteral("Conferma_LabelMessaggio"));
    h->addWidget(Conferma_LabelMessaggio, 1);
    v->addLayout(h);
    v->addStretch(1);
    auto* b = new QHBoxLayout;
    Conferma_ButtonSi = Pulsante(QStringLiteral("Si"), p, "Conferma_ButtonSi");
    Conferma_ButtonNo = Pulsante(QStringLiteral("No"), p, "Conferma_ButtonNo");
    b->addWidget(Conferma_ButtonSi);
    b->addWidget(Conferma_ButtonNo);
    v->addLayout(b);
    return p;
}

// The reminder label is built here once and shown or hidden on each entry according to Promemoria.
QWidget* TTermInventarioForm::paginaSceltaArt()
{
    auto* p = new QWidget(Pagine);
    p->setObjectName(QStringLiteral("SceltaArt"));
    auto* v = new QVBoxLayout(p);
    v->addWidget(Etichetta(QString::fromUtf8("Barcode corrispondente a più art.:"), p));
    SceltaArt_Grid = griglia(p, "SceltaArt_Grid", {QStringLiteral("Codice"), QStringLiteral("Est.")}, {160, 30});
    v->addWidget(SceltaArt_Grid, 1);
    SceltaArt_LabelPromemoria = Etichetta(QStringLiteral("Ricordarsi di stampare l'etichetta"), p, true);
    SceltaArt_LabelPromemoria->setObjectName(QStringLiteral("SceltaArt_LabelPromemoria"));
    terminale::Evidenzia(SceltaArt_LabelPromemoria);
    v->addWidget(SceltaArt_LabelPromemoria);
    auto* b = new QHBoxLayout;
    SceltaArt_ButtonConferma = Pulsante(QStringLiteral("Conferma"), p, "SceltaArt_ButtonConferma");
    SceltaArt_ButtonAnnulla = Pulsante(QStringLiteral("Annulla"), p, "SceltaArt_ButtonAnnulla");
    SceltaArt_ButtonStEtic = Pulsante(QStringLiteral("St. Etic."), p, "SceltaArt_ButtonStEtic");
    b->addWidget(SceltaArt_ButtonConferma);
    b->addWidget(SceltaArt_ButtonAnnulla);
    b->addWidget(SceltaArt_ButtonStEtic);
    v->addLayout(b);
    return p;
}

// The code, extension and description fields are editable or locked depending on the selection;
// SettaSituazione decides that on each entry.
QWidget* TTermInventarioForm::paginaStampaEtic()
{
    auto* p = new QWidget(Pagine);
    p->setObjectName(QStringLiteral("StampaEtic"));
    auto* g = new QGridLayout(p);
    auto* titolo = Etichetta(QStringLiteral("Stampa etichetta articolo"), p);
    QFont grassetto = titolo->font();
    grassetto.setBold(true);
    titolo->setFont(grassetto);
    g->addWidget(titolo, 0, 0, 1, 2);
    auto campo = [p](const char* nome) {
        auto* e = new QLineEdit(p);
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    };
    StampaEtic_EditCodice = campo("StampaEtic_EditCodice");
    StampaEtic_EditEstensione = campo("StampaEtic_EditEstensione");
    StampaEtic_MemoDescrizione = new QPlainTextEdit(p);
    StampaEtic_MemoDescrizione->setObjectName(QStringLiteral("StampaEtic_MemoDescrizione"));
    // A text box normally keeps the Tab key as a character; with this, Tab moves on to the
    // quantity field as it does in the single-line fields.
    StampaEtic_MemoDescrizione->setTabChangesFocus(true);
    StampaEtic_EditQtaConf = campo("StampaEtic_EditQtaConf");
    StampaEtic_EditNumEtic = campo("StampaEtic_EditNumEtic");
    g->addWidget(Etichetta(QStringLiteral("Codice"), p), 1, 0);
    g->addWidget(StampaEtic_EditCodice, 1, 1);
    g->addWidget(Etichetta(QStringLiteral("Estens."), p), 2, 0);
    g->addWidget(StampaEtic_EditEstensione, 2, 1);
    g->addWidget(Etichetta(QStringLiteral("Descr."), p), 3, 0, Qt::AlignTop);
    g->addWidget(StampaEtic_MemoDescrizione, 3, 1);
    g->addWidget(Etichetta(QStringLiteral("Q. Conf."), p), 4, 0);
    g->addWidget(StampaEtic_EditQtaConf, 4, 1);
    g->addWidget(Etichetta(QString::fromUtf8("N° etic."), p), 5, 0);
    g->addWidget(StampaEtic_EditNumEtic, 5, 1);
    auto* b = new QHBoxLayout;
    StampaEtic_ButtonStampa = Pulsante(QStringLiteral("Stampa"), p, "StampaEtic_ButtonStampa");
    StampaEtic_ButtonAnnulla = Pulsante(QStringLiteral("Annulla"), p, "StampaEtic_ButtonAnnulla");
    b->addWidget(StampaEtic_ButtonStampa);
    b->addWidget(StampaEtic_ButtonAnnulla);
    g->addLayout(b, 6, 0, 1, 2);
    g->setRowStretch(3, 1);
    return p;
}

QWidget* TTermInventarioForm::paginaRiepilogo()
{
    auto* p = new QWidget(Pagine);
    p->setObjectName(QStringLiteral("Riepilogo"));
    auto* v = new QVBoxLayout(p);
    Riepilogo_Memo = new QPlainTextEdit(p);
    Riepilogo_Memo->setObjectName(QStringLiteral("Riepilogo_Memo"));
    Riepilogo_Memo->setReadOnly(true);
    Riepilogo_Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The lines of RigaRiepilogo are aligned by character count, so the font must have a fixed
    // pitch; the style hint steers Qt to a typewriter font where no family of this name exists.
    // Wrapping is off for the same reason.
    QFont fisso(QStringLiteral("Monospace"));
    fisso.setStyleHint(QFont::TypeWriter);
    Riepilogo_Memo->setFont(fisso);
    v->addWidget(Riepilogo_Memo, 1);
    Riepilogo_ButtonChiudi = Pulsante(QStringLiteral("Chiudi"), p, "Riepilogo_ButtonChiudi");
    v->addWidget(Riepilogo_ButtonChiudi);
    return p;
}

// Runs once, from the constructor. The order counts: UltimaVendita must exist or not before the
// first quantity page, scaling must precede the widths and heights computed from it, and the first
// page is entered at the end.
void TTermInventarioForm::Inizializzazione()
{
    TDataModuleWarf* dm = DM();
    QString descrizione;
    dm->DescrizioneMagazzinoCorrente(descrizione);
    ImpostaTitolo(QStringLiteral("Inventario magazzino"));
    setCaption(caption() + QStringLiteral(" - Magazzino: ") + dm->MagazzinoCorrente + QStringLiteral(" (") +
               descrizione + QLatin1Char(')'));
    // Both transactions are members that stay open between uses: aggiornaLog and aggiornaLista
    // restart them, and onClose ends them.
    trLog_.setDatabase(&db());
    trLista_.setDatabase(&db());
    trLog_.start();
    trLista_.start();
    // Only the text "1" switches the last-sale date on. With anything else UltimaVendita stays
    // null, the two labels are hidden, and the null pointer is what SettaSituazione tests later.
    const bool uv = dm->ValoreTabX(QStringLiteral("UltimaVendita_AbilitaTerm"), false) == QLatin1String("1");
    if (uv) UltimaVendita = std::make_unique<TUltimaVendita>(SlotDataModule);
    Quantita_CaptionUV->setVisible(uv);
    Quantita_LabelUV->setVisible(uv);
    if (uv) Quantita_LabelUbicazione->setMaximumWidth(71);
    const int percento = dm->CoefficienteTerminalino();
    Pagine->ScalaFinestra(this, percento);
    // The unscaled widths given when the grids were built are replaced by the scaled ones, column
    // by column.
    const std::pair<QTableWidget*, QList<int>> griglie[] = {{Quantita_GridLog, {75, 45, 65}}, {SceltaArt_Grid, {160, 30}}};
    for (const auto& [g, larghezze] : griglie)
        for (int i = 0; i < larghezze.size(); ++i) g->setColumnWidth(i, terminale::Scala(larghezze[i], percento));
    // Two lines of description on the quantity page, three on the label
    // page, in the scaled type.
    const int riga = QFontMetrics(font()).lineSpacing();
    // Worked out from the font after scaling: a line spacing of 14 gives 30 pixels here and 50 for
    // the label page's description.
    Quantita_LabelDescrizione->setMaximumHeight(2 * riga + 2);
    StampaEtic_MemoDescrizione->setMaximumHeight(3 * riga + 8);
    SettaSituazione(Articolo);
}

// Checks the settings in a fixed order and reports only the first one missing, so several gaps
// show up one at a time. The warehouse is compared as text, so "01" and "1" count as different. On
// failure the error page is already showing when false is returned, and its Ok closes the window.
bool TTermInventarioForm::CheckConfigurazione()
{
    TDataModuleWarf* dm = DM();
    const TImpostazioniRettifiche imp = TImpostazioniRettifiche::Leggi(*dm);
    QString messaggio;
    if (imp.NomeInventario.isEmpty())
        messaggio = QStringLiteral("Manca l'impostazione del nome inventario");
    else if (imp.NomeRettifiche.isEmpty())
        messaggio = QStringLiteral("Manca l'impostazione del nome rettifiche di magazzino");
    else if (imp.CausaleDecremento.isEmpty())
        messaggio = QStringLiteral("Manca l'impostazione della causale di rettifica magazzino (decremento)");
    else if (imp.CausaleIncremento.isEmpty())
        messaggio = QStringLiteral("Manca l'impostazione della causale di rettifica magazzino (incremento)");
    else if (dm->ValoreTabX(QStringLiteral("TermInventario_NrMagazzino"), false) != dm->MagazzinoCorrente)
        messaggio = QStringLiteral("Si prega di settare il MAGAZZINO CORRENTE dell'utente con il valore previsto "
                                   "dalle impostazioni inventario corrente");
    if (messaggio.isEmpty()) return true;
    mostraErrore(messaggio, false, true);
    return false;
}

// Shows a message and records how to leave it: chiude makes Ok close the window, conEtichetta
// offers the label button. Both are set anew at each call, so nothing of an earlier error carries
// over.
void TTermInventarioForm::mostraErrore(const QString& messaggio, bool conEtichetta, bool chiude)
{
    erroreChiude_ = chiude;
    // A second error raised while the error page is showing must not overwrite the return page, or
    // Ok would lead back to the error page itself.
    if (Pagine->Corrente() != Errore) ritornoErrore_ = Pagine->Corrente();
    PaginaErrore->Imposta(messaggio, conEtichetta);
    SettaSituazione(Errore);
}

QString TTermInventarioForm::MessaggioErrore() const { return PaginaErrore->LabelMessaggio->text(); }
// isHidden reports whether the button itself was hidden, so the answer is right even while its
// page or the window is not on screen; isVisible would say no in that case.
bool TTermInventarioForm::ErroreConEtichetta() const { return !PaginaErrore->ButtonSecondo->isHidden(); }

void TTermInventarioForm::ErroreOkClick()
{
    if (erroreChiude_) {
        close();
        return;
    }
    // Back to the page the error came from as it was left: what was typed
    // there stays.
    Pagine->Mostra(ritornoErrore_);
    // The barcode page is the exception: it is entered anew, which clears the scan and the
    // selection so that the next barcode starts clean. The quantity and label pages are not
    // refilled, since that would replace the typed quantity with the proposed one.
    if (ritornoErrore_ == Articolo) SettaSituazione(Articolo);
    else if (ritornoErrore_ == Quantita) Quantita_EditQta->setFocus();
    else if (ritornoErrore_ == StampaEtic) StampaEtic_EditQtaConf->setFocus();
}

// Starts the label page from a blank selection, so no code, description or notes of another
// article fill it and the user can type the code.
void TTermInventarioForm::ErroreStEticClick()
{
    Selezionato = TArticoloTerminale();
    SettaSituazione(StampaEtic);
}

// Holds a single pair of destinations, overwritten at each question; the caller must have
// completed Selezionato first, because Si goes on without computing anything more.
void TTermInventarioForm::chiediConferma(int si, int no)
{
    confermaSi_ = si;
    confermaNo_ = no;
    SettaSituazione(Conferma);
}

// The one way into a page, in three steps: fill it, show it, place the focus. The filling may run
// queries; if one throws, the page change has not happened yet and the previous page stays. Errore
// and Conferma are prepared by their own callers and need no filling here.
void TTermInventarioForm::SettaSituazione(int stato)
{
    switch (stato) {
    case Articolo:
        Selezionato = TArticoloTerminale();
        Articolo_EditBarcode->clear();
        break;
    case Quantita: {
        const TArticoloTerminale& a = Selezionato;
        Quantita_LabelArticolo->setText(a.Codice + QStringLiteral("   ") + a.Estensione);
        Quantita_LabelDescrizione->setText(a.Descrizione);
        Quantita_LabelUbicazione->setText(a.Ubicazione);
        aggiornaLog();
        Quantita_LabelQtaPres->setText(QString::number(a.QtaPresente));
        Quantita_LabelQtaUtile->setText(QString::number(a.QtaUtile));
        Quantita_LabelQtaCli->setText(QString::number(a.OrdiniCli));
        Quantita_LabelQtaFor->setText(QString::number(a.OrdiniFor));
        // Proposes the rounded stock as the count, or 1 when the stock is negative or the article
        // was already counted: stock 7 gives "7", stock 0 gives "0", stock -3 gives "1", and stock
        // 7 on a second count gives "1".
        Quantita_EditQta->setText(a.QtaPresente < 0 || a.Inventariato ? QStringLiteral("1")
                                                                      : QString::number(a.QtaPresente));
        if (UltimaVendita) AggiornaUltimaVendita();
        break;
    }
    // The list is read again on each entry, also when the user comes back with No from the
    // confirmation, so quantities are fresh and the first row is selected again.
    case SceltaArt:
        aggiornaLista();
        SceltaArt_LabelPromemoria->setVisible(Promemoria);
        break;
    case StampaEtic: {
        // An ID of -1 marks a selection that is no article of the archive: only then may the user
        // type code, extension and description. Otherwise they are locked, and the focus goes to
        // the pack quantity.
        const bool libero = Selezionato.ID == -1;
        StampaEtic_EditCodice->setText(Selezionato.Codice);
        StampaEtic_EditEstensione->setText(Selezionato.Estensione);
        StampaEtic_MemoDescrizione->setPlainText(Selezionato.Descrizione);
        for (QWidget* w : std::initializer_list<QWidget*>{StampaEtic_EditCodice, StampaEtic_EditEstensione,
                                                          StampaEtic_MemoDescrizione}) {
            if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(!libero);
            else static_cast<QPlainTextEdit*>(w)->setReadOnly(!libero);
            // Read-only fields in the button colour, editable ones in the
            // window colour.
            QPalette p = palette();
            if (!libero) p.setColor(QPalette::Base, p.color(QPalette::Button));
            w->setPalette(p);
        }
        // The text left in the field is the fallback: after a label with 6 per pack, an article
        // whose notes carry no tag is proposed with 6 again. The number of labels instead restarts
        // from 1 each time.
        StampaEtic_EditQtaConf->setText(QtaConfDaNote(Selezionato.Note, StampaEtic_EditQtaConf->text()));
        StampaEtic_EditNumEtic->setText(QStringLiteral("1"));
        break;
    }
    case Riepilogo: CaricaRiepilogo(); break;
    default: break;
    }
    Pagine->Mostra(stato);
    switch (stato) {
    case Articolo: Articolo_EditBarcode->setFocus(); break;
    case Quantita:
        Quantita_EditQta->setFocus();
        Quantita_EditQta->selectAll();
        break;
    case Errore: PaginaErrore->ButtonOk->setFocus(); break;
    case Conferma: Conferma_ButtonSi->setFocus(); break;
    case SceltaArt: SceltaArt_Grid->setFocus(); break;
    case StampaEtic:
        (Selezionato.ID == -1 ? StampaEtic_EditCodice : StampaEtic_EditQtaConf)->setFocus();
        break;
    case Riepilogo: Riepilogo_ButtonChiudi->setFocus(); break;
    default: break;
    }
}

// Completes kArticoli with the caller's condition, which may carry its own ORDER BY, and reads the
// rows in a short transaction of its own. MAG and IDAP are added here, so a condition must not use
// those names for other values. Earlier content of righe is dropped, and the result is false when
// nothing matched.
bool TTermInventarioForm::leggiArticoli(const QString& condizione, const std::vector<std::pair<QString, QVariant>>& parametri,
                                        std::vector<TArticoloTerminale>& righe, bool soloPrimo)
{
    righe.clear();
    plat::Transaction tr(&db());
    tr.start();
    plat::Statement s(&db(), &tr);
    ParametriSql p(parametri.begin(), parametri.end());
    p.emplace_back(QStringLiteral("MAG"), magazzino());
    p.emplace_back(QStringLiteral("IDAP"), apertura());
    ImpostaIstruzione(s, kArticoli + condizione, p);
    s.execQuery();
    while (!s.eof()) {
        TArticoloTerminale a;
        a.ID = int(s.fieldByName(QStringLiteral("ID")).asInt64());
        a.Codice = s.fieldByName(QStringLiteral("CODICE")).asString();
        a.Estensione = s.fieldByName(QStringLiteral("ESTENSIONE")).asString();
        a.Descrizione = s.fieldByName(QStringLiteral("DESCRIZIONE1")).asString();
        a.Note = s.fieldByName(QStringLiteral("NOTE")).asString();
        // The exact quantity is kept beside the rounded one: the pages show and propose
        // QtaPresente, while the recorded count carries Presente.
        a.Presente = s.fieldByName(QStringLiteral("QUANTITAPRESENTE")).asFloat();
        a.QtaPresente = InteroDa(a.Presente);
        a.Ubicazione = s.fieldByName(QStringLiteral("UBICAZIONE")).asString();
        a.OrdiniCli = InteroDa(s.fieldByName(QStringLiteral("ORDINICLI")).asFloat());
        a.OrdiniFor = InteroDa(s.fieldByName(QStringLiteral("ORDINIFOR")).asFloat());
        righe.push_back(a);
        if (soloPrimo) break;
        s.next();
    }
    s.close();
    tr.commit();
    return !righe.empty();
}

// Completes the chosen article with its usable quantity and whether it was already counted, then
// moves on. An article counted before passes through the confirmation, and dopoNo is the page that
// No returns to: the scan or the list, according to where the choice was made.
void TTermInventarioForm::seleziona(const TArticoloTerminale& a, int dopoNo)
{
    Selezionato = a;
    QString utile;
    DM()->DecodificaQUtile(a.Codice, a.Estensione, utile);
    double u = 0;
    // The quantity arrives as text; if it cannot be read as a number, 0 is shown.
    Selezionato.QtaUtile = plat::strToFloat(utile, u) ? InteroDa(u) : 0;
    Selezionato.Inventariato = ArticoloGiaInventariato(a.Codice, a.Estensione);
    if (Selezionato.Inventariato) chiediConferma(Quantita, dopoNo);
    else SettaSituazione(Quantita);
}

// Tries the strictest match first: the whole code with extension, the code alone, the STAR form,
// then the barcode as part of a code. An exact match skips the list; a partial one always goes
// through it, even when a single code is found.
void TTermInventarioForm::CercaBarcode(const QString& barcode)
{
    if (barcode.isEmpty()) return;
    std::vector<TArticoloTerminale> righe;
    // In SQL, joining a null extension gives null, so the first query cannot find an article
    // without one; the second query is there for those. Code AB12 with extension L answers to
    // AB12L, and AB12 without extension to AB12. If two articles join to the same text, the first
    // by code and extension is taken.
    if (leggiArticoli(QStringLiteral("A.CODICE || A.ESTENSIONE = :B ORDER BY A.CODICE, A.ESTENSIONE"),
                      {{QStringLiteral("B"), barcode}}, righe, true) ||
        leggiArticoli(QStringLiteral("A.CODICE = :B AND A.ESTENSIONE IS NULL"), {{QStringLiteral("B"), barcode}}, righe,
                      true)) {
        seleziona(righe.front(), Articolo);
        return;
    }
    // CercaPerSottostringa only ever sets this flag, so it must be cleared before the searches or
    // the reminder of an earlier scan would stay on.
    Promemoria = false;
    const QString star = ConvertiCodiceStar(barcode);
    if (!star.isEmpty()) {
        const int esito = CercaPerSottostringa(star);
        // A STAR form that is not found, or has no stock, is not an error: the search goes on with
        // the barcode as scanned, and any message below names that barcode.
        if (esito == 1 || esito == 2) {
            TestoLista = star;
            FiltroLista = esito == 2 ? Lista::ConGiacenza : Lista::Tutti;
            SettaSituazione(SceltaArt);
            return;
        }
    }
    const QString virgolettato = QStringLiteral("Il barcode \"") + barcode + QLatin1Char('"');
    const int esito = CercaPerSottostringa(barcode);
    switch (esito) {
    case 0: mostraErrore(virgolettato + QStringLiteral(" non corrisponde a nessun articolo"), true); break;
    case 3:
        mostraErrore(virgolettato + QString::fromUtf8(" trova corrispondenza come substring di 1 o più articoli ma "
                                                      "nessuno di questi con quantità presente"),
                     true);
        break;
    // Outcome 1 lists the code even without stock, while outcome 2 lists only the rows with stock.
    default:
        TestoLista = barcode;
        FiltroLista = esito == 2 ? Lista::ConGiacenza : Lista::Tutti;
        SettaSituazione(SceltaArt);
        break;
    }
}

// Answers 0 for no article, 1 for a single code not sought as STAR, 2 when some match has stock in
// the current warehouse and opening, 3 when matches exist but none has stock. Outcome 1 says
// nothing about stock, which is not looked at in that case.
int TTermInventarioForm::CercaPerSottostringa(const QString& testo)
{
    plat::Transaction tr(&db());
    tr.start();
    auto conta = [&](const QString& sql, const ParametriSql& p) {
        plat::Statement s(&db(), &tr);
        ImpostaIstruzione(s, sql, p);
        s.execQuery();
        const qint64 n = s.eof() ? 0 : s.field(0).asInt64();
        s.close();
        return n;
    };
    // Distinct codes are counted, so one code with three extensions counts as 1. CONTAINING in
    // Firebird ignores case.
    const qint64 n = conta(QStringLiteral("SELECT COUNT(DISTINCT CODICE) FROM ANAMAG WHERE CODICE CONTAINING :T"),
                           {{QStringLiteral("T"), testo}});
    // The test is on the text, so a scan that itself starts with STAR is treated like a converted
    // one: a single match still has its stock checked.
    const bool star = testo.startsWith(QLatin1String("STAR"));
    int esito = 0;
    if (n == 0) esito = 0;
    else if (n == 1 && !star) esito = 1;
    else {
        // Here progressives are counted, not codes: one code with two extensions in stock gives 2.
        // The reminder to print a label is raised only when a STAR search comes down to exactly
        // one row.
        const qint64 m = conta(QStringLiteral("SELECT COUNT(*) FROM ANAMAG A JOIN PROGMAG P ON P.CODICE = A.CODICE AND "
                                              "P.ESTENSIONE IS NOT DISTINCT FROM A.ESTENSIONE AND P.MAGAZZINO = :MAG "
                                              "AND P.IDAPERTURA = :IDAP WHERE A.CODICE CONTAINING :T AND "
                                              "P.QUANTITAPRESENTE > 0"),
                               {{QStringLiteral("T"), testo},
                                {QStringLiteral("MAG"), magazzino()},
                                {QStringLiteral("IDAP"), apertura()}});
        if (m == 0) esito = 3;
        else {
            esito = 2;
            if (m == 1 && star) Promemoria = true;
        }
    }
    tr.commit();
    return esito;
}

// Looks for a count of this article under the inventory name now in the settings and in the
// current warehouse; a change of that name makes every article count as new.
bool TTermInventarioForm::ArticoloGiaInventariato(const QString& codice, const QString& estensione)
{
    plat::Transaction tr(&db());
    tr.start();
    TScritturaInventario s(*DM(), tr);
    const bool si = s.GiaInventariato(DM()->ValoreTabX(QStringLiteral("NomeInventario"), false), codice, estensione,
                                      magazzino());
    tr.commit();
    return si;
}

// Lists the earlier counts of the selected article for the current inventory name and warehouse,
// oldest first.
void TTermInventarioForm::aggiornaLog()
{
    Quantita_GridLog->setRowCount(0);
    // The restart ends the view of the data opened for the previous article, so counts committed
    // since then can appear.
    trLog_.restart();
    plat::Statement s(&db(), &trLog_);
    ImpostaIstruzione(s,
                      QStringLiteral("SELECT DATA, ORA, QUANTITARILEVATA FROM LOGINVENTARIO WHERE NOMEINVENTARIO = :NOME "
                                     "AND CODICEARTICOLO = :COD AND COALESCE(ESTENSIONECODICE, '') = :EST AND "
                                     "NR_MAGAZZINO = :MAG ORDER BY DATA, ORA, ID"),
                      {{QStringLiteral("NOME"), DM()->ValoreTabX(QStringLiteral("NomeInventario"), false)},
                       {QStringLiteral("COD"), Selezionato.Codice},
                       {QStringLiteral("EST"), Selezionato.Estensione},
                       {QStringLiteral("MAG"), magazzino()}});
    s.execQuery();
    while (!s.eof()) {
        const int r = Quantita_GridLog->rowCount();
        Quantita_GridLog->insertRow(r);
        Quantita_GridLog->setItem(r, 0, new QTableWidgetItem(s.field(0).asDate().toString(QStringLiteral("dd/MM/yyyy"))));
        Quantita_GridLog->setItem(r, 1, new QTableWidgetItem(s.field(1).v.toTime().toString(QStringLiteral("hh:mm"))));
        Quantita_GridLog->setItem(r, 2, new QTableWidgetItem(plat::floatToStr(s.field(2).asFloat())));
        s.next();
    }
    s.close();
}

// Loads the rows for TestoLista into RigheLista and the grid in the same order. The confirm and
// label handlers use the grid row as index into RigheLista, so the grid must not be sorted or
// filtered on its own.
void TTermInventarioForm::aggiornaLista()
{
    SceltaArt_Grid->setRowCount(0);
    trLista_.restart();
    QString condizione = QStringLiteral("A.CODICE CONTAINING :T");
    // A null quantity does not pass this test, so articles without a progressive drop out as well
    // as those at zero or below.
    if (FiltroLista == Lista::ConGiacenza) condizione += QStringLiteral(" AND P.QUANTITAPRESENTE > 0");
    leggiArticoli(condizione + QStringLiteral(" ORDER BY A.CODICE, A.ESTENSIONE"), {{QStringLiteral("T"), TestoLista}},
                  RigheLista, false);
    for (const TArticoloTerminale& a : RigheLista) {
        const int r = SceltaArt_Grid->rowCount();
        SceltaArt_Grid->insertRow(r);
        SceltaArt_Grid->setItem(r, 0, new QTableWidgetItem(a.Codice));
        SceltaArt_Grid->setItem(r, 1, new QTableWidgetItem(a.Estensione));
    }
    // With the first row selected, Conferma works at once; an empty list leaves the current row at
    // -1, which the handlers answer with a message.
    if (!RigheLista.empty()) SceltaArt_Grid->selectRow(0);
}

void TTermInventarioForm::SceltaArt_ButtonConfermaClick()
{
    const int r = SceltaArt_Grid->currentRow();
    if (r < 0 || r >= int(RigheLista.size())) {
        mostraErrore(QStringLiteral("Nessun articolo selezionato"), false);
        return;
    }
    seleziona(RigheLista[size_t(r)], SceltaArt);
}

// Takes the row without going through seleziona: the usable quantity and the check for an earlier
// count come after the printing, in StampaEtic_ButtonStampaClick.
void TTermInventarioForm::SceltaArt_ButtonStEticClick()
{
    const int r = SceltaArt_Grid->currentRow();
    if (r < 0 || r >= int(RigheLista.size())) {
        mostraErrore(QStringLiteral("Nessun articolo selezionato"), false);
        return;
    }
    Selezionato = RigheLista[size_t(r)];
    SettaSituazione(StampaEtic);
}

// Checks the typed number, records the count in one transaction and goes back to the scan. On any
// refusal the error page returns here with the typed text still in the field.
void TTermInventarioForm::Quantita_ButtonConfermaClick()
{
    if (!ModificaConsentita()) return;
    const QString testo = Quantita_EditQta->text();
    int q = 0;
    if (testo.trimmed().isEmpty()) {
        mostraErrore(QString::fromUtf8("Impostare una quantità"), false);
        return;
    }
    if (!Intero(testo, q)) {
        mostraErrore(QString::fromUtf8("Impostare una quantità valida"), false);
        return;
    }
    TDataModuleWarf* dm = DM();
    const TImpostazioniRettifiche imp = TImpostazioniRettifiche::Leggi(*dm);
    TConteggio c;
    c.NomeInventario = imp.NomeInventario;
    c.Operatore = Contesto()->NumUtente;
    c.Codice = Selezionato.Codice;
    c.Estensione = Selezionato.Estensione;
    c.Magazzino = magazzino();
    // This is the stock as read when the article was picked, unrounded; it is not read again at
    // confirmation.
    c.Presente = Selezionato.Presente;
    c.Rilevata = q;
    // Declared outside the try so that the handlers below can still end it.
    plat::Transaction tr(&db());
    try {
        tr.start();
        TScritturaInventario scrittura(*dm, tr);
        scrittura.Registra(c, imp);
    } catch (const ErroreConteggio& e) {
        // The failed transaction is ended before the error page is shown, because that page waits
        // for the user and the transaction must not stay open meanwhile.
        if (tr.inTransaction()) tr.forceEnd();
        QString testo;
        // The phase tells which step of the recording failed and picks the heading; for Ricalcolo
        // the exception brings its own. The detail follows on the next line.
        switch (e.fase()) {
        case ErroreConteggio::Fase::Log: testo = QStringLiteral("Errore interno durante la storicizzazione della scansione:"); break;
        case ErroreConteggio::Fase::Movimento: testo = QStringLiteral("Errore interno la movimentazione dell'articolo:"); break;
        case ErroreConteggio::Fase::Ricalcolo: testo = e.Messaggio() + QLatin1Char(':'); break;
        }
        mostraErrore(testo + QLatin1Char('\n') + e.testo(), false);
        return;
    } catch (const TPresaRifiutata& e) {
        if (tr.inTransaction()) tr.forceEnd();
        mostraErrore(e.testo(), false);
        return;
    }
    // Entering the barcode page also clears Selezionato, so a recorded article cannot be confirmed
    // a second time without being chosen again.
    SettaSituazione(Articolo);
}

// Needs UltimaVendita, which the caller checks. The date is coloured only for an article already
// counted and with no stock left, and only if a threshold is set: with a threshold of 01/01/24, a
// last sale on 31/12/23 gives 1 (green) and one on 01/01/24 gives 2 (black on red).
void TTermInventarioForm::AggiornaUltimaVendita()
{
    const QDate d = UltimaVendita->DataUltimaVendita(Selezionato.Codice, Selezionato.Estensione);
    const QDate t = UltimaVendita->DataSoglia;
    QPalette pal = Quantita_LabelUV->palette();
    // The neutral state and colours are set first, so a label coloured for the previous article
    // does not keep its colour when the conditions below do not hold.
    ColoreUltimaVendita = 0;
    pal.setColor(QPalette::Window, palette().color(QPalette::Button));
    pal.setColor(QPalette::WindowText, QColor(0, 128, 128));
    if (!d.isValid()) {
        Quantita_LabelUV->clear();
    } else {
        Quantita_LabelUV->setText(d.toString(QStringLiteral("dd/MM/yy")));
        if (Selezionato.Inventariato && Selezionato.QtaPresente <= 0 && t.isValid()) {
            if (d < t) {
                ColoreUltimaVendita = 1;
                pal.setColor(QPalette::Window, palette().color(QPalette::Base));
                pal.setColor(QPalette::WindowText, QColor(0, 255, 0));
            } else {
                ColoreUltimaVendita = 2;
                pal.setColor(QPalette::Window, QColor(255, 0, 0));
                pal.setColor(QPalette::WindowText, QColor(0, 0, 0));
            }
        }
    }
    Quantita_LabelUV->setPalette(pal);
}

// The code length comes from Selezionato, so the article must be settled before the call. An empty
// result means that the type has no template.
QString TTermInventarioForm::PercorsoModello(int tipo) const
{
    const QString nome = ModelloEtichetta(tipo, int(Selezionato.Codice.size()));
    if (nome.isEmpty()) return QString();
    return PercorsoModelloEtichettaIn(Contesto()->GetV(QStringLiteral("BinDir")), nome);
}

// Checks the fields, prints the labels and then carries on to the count of the same article. All
// checks come before the first label, so a wrong field prints nothing.
void TTermInventarioForm::StampaEtic_ButtonStampaClick()
{
    const QString codice = StampaEtic_EditCodice->text().trimmed();
    if (codice.isEmpty()) {
        mostraErrore(QStringLiteral("Impostare un codice articolo"), false);
        return;
    }
    std::vector<TArticoloTerminale> righe;
    // The article is read again from the fields even if it came from the list, so ID and stock are
    // current. An empty extension finds articles stored with a null or an empty one.
    if (!leggiArticoli(QStringLiteral("A.CODICE = :C AND COALESCE(A.ESTENSIONE, '') = :E"),
                       {{QStringLiteral("C"), codice}, {QStringLiteral("E"), StampaEtic_EditEstensione->text().trimmed()}},
                       righe, true)) {
        mostraErrore(QStringLiteral("Codice/Estensione non corrispondenti a nessun articolo in anagrafica"), false);
        return;
    }
    Selezionato = righe.front();
    // Must follow the assignment above, which brings the archive's description. The edited text
    // goes on the label and then on the quantity page; nothing here writes it to the archive.
    Selezionato.Descrizione = StampaEtic_MemoDescrizione->toPlainText();
    int n = 0;
    // Only validates the two fields; n is thrown away, as the pack quantity is printed as text and
    // the number of labels is converted again below.
    for (QLineEdit* e : {StampaEtic_EditQtaConf, StampaEtic_EditNumEtic}) {
        if (e->text().trimmed().isEmpty()) {
            mostraErrore(QString::fromUtf8("Impostare una quantità per confezione"), false);
            return;
        }
        if (!Intero(e->text(), n)) {
            mostraErrore(QString::fromUtf8("Impostare una quantità per confezione valida"), false);
            return;
        }
    }
    TDataModuleWarf* dm = DM();
    const QString stampante = dm->ValoreTabX(QStringLiteral("StampanteEtichetteArt"), true);
    if (stampante.isEmpty()) {
        mostraErrore(QStringLiteral("Manca l'impostazione della stampante etichette"), false);
        return;
    }
    int tipo = 0;
    // A missing or non-numeric setting falls back to type 0. A number without a template, such as
    // 5, leaves modello empty: no label is printed and the count goes on.
    if (!Intero(dm->ValoreTabX(QStringLiteral("ModelloStEtic"), true), tipo)) tipo = 0;
    const QString modello = PercorsoModello(tipo);
    if (!modello.isEmpty()) {
        std::unique_ptr<TStampanteEtichetteArticolo> st(CreaStampanteEtichette(nullptr, dm));
        if (!st) {
            mostraErrore(QStringLiteral("Errore interno: stampa etichette non disponibile"), false);
            return;
        }
        st->DescrizioneArticolo = Selezionato.Descrizione;
        st->QFC = StampaEtic_EditQtaConf->text().trimmed();
        const bool data = dm->ValoreTabX(QStringLiteral("RiportaDataEtichetteArt"), true) == QLatin1String("1");
        const int etichette = StampaEtic_EditNumEtic->text().trimmed().toInt();
        // One call for each label, stopping at the first that fails, so 3 labels with a failure on
        // the second make no third attempt. Zero or less prints nothing. The count follows in
        // either case.
        for (int i = 0; i < etichette; ++i)
            if (!st->StampaSuTermica(stampante, modello, QString::number(Selezionato.ID), data)) break;
    }
    // The same steps as seleziona, on the article already in Selezionato so that the edited
    // description is kept; No leads to the barcode page.
    QString utile;
    dm->DecodificaQUtile(Selezionato.Codice, Selezionato.Estensione, utile);
    double u = 0;
    Selezionato.QtaUtile = plat::strToFloat(utile, u) ? InteroDa(u) : 0;
    Selezionato.Inventariato = ArticoloGiaInventariato(Selezionato.Codice, Selezionato.Estensione);
    if (Selezionato.Inventariato) chiediConferma(Quantita, Articolo);
    else SettaSituazione(Quantita);
}

// Writes the open orders of the selected article, customers first and then suppliers, both read in
// the same transaction.
void TTermInventarioForm::CaricaRiepilogo()
{
    Riepilogo_Memo->clear();
    QStringList righe;
    plat::Transaction tr(&db());
    tr.start();
    auto sezione = [&](const QString& tipo, const QString& tabella, const QString& colonna, const QString& titolo) {
        // Table and column names cannot be bound as parameters, so they are put into the text;
        // they come only from the two calls below, while the article's values are bound. A line of
        // 10 ordered, 4 delivered and 1 cancelled counts 5, and lines with nothing left are
        // excluded. Lines of the same document and name are summed.
        plat::Statement s(&db(), &tr);
        // Orders of an article without extension are stored with NULL or
        // with an empty extension: both are its orders.
        ImpostaIstruzione(
            s,
            QStringLiteral("SELECT M.RIFDATADOC, M.RIFNUMDOC, X.RAGSOC, SUM(COALESCE(M.QUANTITAORDINATA, 0) - "
                           "COALESCE(M.QUANTITAEVASA, 0) - COALESCE(M.QUANTITAANNULLATA, 0)) FROM MOVORD M LEFT JOIN %1 X "
                           "ON X.CODICE = M.%2 WHERE M.CODICEARTICOLO = :COD AND COALESCE(M.ESTENSIONECODICEART, '') = :EST "
                           "AND COALESCE(M.QUANTITAORDINATA, 0) > COALESCE(M.QUANTITAEVASA, 0) + "
                           "COALESCE(M.QUANTITAANNULLATA, 0) AND M.CAUSALE IN (SELECT T.CAUMAG FROM TIPIDOC T JOIN LINEE L "
                           "ON L.NOME = T.LINEA WHERE L.TIPO = :TIPO) GROUP BY M.RIFDATADOC, M.RIFNUMDOC, X.RAGSOC "
                           "ORDER BY M.RIFDATADOC, M.RIFNUMDOC")
                .arg(tabella, colonna),
            {{QStringLiteral("COD"), Selezionato.Codice},
             {QStringLiteral("EST"), Selezionato.Estensione},
             {QStringLiteral("TIPO"), tipo}});
        s.execQuery();
        bool prima = true;
        while (!s.eof()) {
            // The title waits for the first row, so a section without orders leaves no heading.
            // The blank line is added only if the other section has already written something.
            if (prima) {
                if (!righe.isEmpty()) righe << QString();
                righe << titolo;
                prima = false;
            }
            righe << RigaRiepilogo(s.field(0).asDate(), s.field(1).asString(), s.field(3).asFloat(), s.field(2).asString());
            s.next();
        }
        s.close();
    };
    sezione(QStringLiteral("ORDC"), QStringLiteral("CLIENTI"), QStringLiteral("CODICECLIENTE"),
            QStringLiteral("ORDINI CLIENTI APERTI:"));
    sezione(QStringLiteral("ORDF"), QStringLiteral("FORNITO"), QStringLiteral("CODICEFORNITORE"),
            QStringLiteral("ORDINI FORNITORI APERTI:"));
    tr.commit();
    Riepilogo_Memo->setPlainText(righe.join(QLatin1Char('\n')));
}

// Handles Enter where a page has no signal for it, and Escape as the way back. A true result marks
// the key as dealt with.
bool TTermInventarioForm::keyPressed(QKeyEvent* e)
{
    const bool invio = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // In the multi-line description Enter would otherwise start a new line; here it prints, as it
    // does in the other label fields.
    if (invio && Stato() == StampaEtic && focusWidget() == StampaEtic_MemoDescrizione) {
        // This call does not pass through the wrapped connections of the constructor, so it needs
        // its own guard.
        plat::runGuarded([this] { StampaEtic_ButtonStampaClick(); }, this);
        return true;
    }
    if (invio && (Stato() == SceltaArt) && focusWidget() == SceltaArt_Grid) {
        plat::runGuarded([this] { SceltaArt_ButtonConfermaClick(); }, this);
        return true;
    }
    if (e->key() != Qt::Key_Escape) return false;
    // Escape presses the page's own way-back button, so it has the same effect as a click: No on
    // the confirmation, and Ok on an error, which closes the window if the error calls for it.
    QPushButton* indietro = nullptr;
    switch (Stato()) {
    case Quantita: indietro = Quantita_ButtonAnnulla; break;
    case Errore: indietro = PaginaErrore->ButtonOk; break;
    case Conferma: indietro = Conferma_ButtonNo; break;
    case SceltaArt: indietro = SceltaArt_ButtonAnnulla; break;
    case StampaEtic: indietro = StampaEtic_ButtonAnnulla; break;
    case Riepilogo: indietro = Riepilogo_ButtonChiudi; break;
    default: break;
    }
    // On the barcode page Escape does nothing: the window closes only by
    // its "Chiudi".
    if (indietro) indietro->click();
    return true;
}

// The two transactions only serve reading, so a rollback loses nothing. If the rollback throws,
// for instance because the connection is gone, both are forced to an end, so that the base class
// is still reached and the window can close.
void TTermInventarioForm::onClose(plat::CloseAction& action)
{
    try {
        if (trLog_.inTransaction()) trLog_.rollback();
        if (trLista_.inTransaction()) trLista_.rollback();
    } catch (...) {
        trLog_.forceEnd();
        trLista_.forceEnd();
    }
    TFinestraModulo::onClose(action);
}

} // namespace warf
