/*
 * Loads an EAN file, sorts its lines into five in-memory tables and, on request, writes the first
 * table back to ANAMAG. The constructor builds the pages and then calls leggi, which indexes the
 * register by key, parses each line with ean::LeggiRigaFile and files it where ean::ListaRiga
 * says. ButtonAggiornaClick later works from the first table alone, without reading the file
 * again. The layout number tracciato_ decides how an article is identified, and reading and
 * writing must agree on it: CODICE2 for layout 2, CODICE with ESTENSIONE for layout 3, CODICE
 * otherwise. campo_ is the column compared in the preview and filled by the update.
 */
#include "articles/codes/ean/AntepAcqFileForm.h"

#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QStringDecoder>
#include <QVBoxLayout>
#include <cmath>
#include <stdexcept>

#include "articles/codes/ean/CodiciEAN.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/ui/grid/ZynGrid.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// Position i here, in kTotali, Liste, Griglie, LabelTot and the tabs means the same list, numbered
// i + 1 by ListaRiga. A change of order must be made in all of them.
const QStringList kTitoli = {QStringLiteral("Articoli aggiornabili"), QStringLiteral("Articoli non presenti"),
                             QStringLiteral("Articoli con EAN diverso"), QStringLiteral("Articoli con EAN uguale"),
                             QStringLiteral("Articoli con EAN errato")};
const QStringList kTotali = {QStringLiteral(": Articoli da aggiornare senza codice EAN"), QStringLiteral(": Articoli non presenti"),
                             QStringLiteral(": Articoli con codice EAN presente diverso da quello del file"),
                             QStringLiteral(": Articoli con codice EAN presente uguale a quello del file"),
                             QStringLiteral(": Articoli con EAN errato")};

// Text keys compare as the archive compares them: trailing blanks do not count.
QString chiave(const QString& codice, const QVariant& estensione)
{
    QString k = codice;
    while (k.endsWith(QLatin1Char(' '))) k.chop(1);
    // The separator keeps code and extension apart: without it "AB" with "C" and "A" with "BC"
    // would give the same key.
    k += QChar(0x1f);
    // A null extension gets a mark of its own, so its key differs from that of an empty one.
    if (estensione.isNull()) k += QChar(0x1e);
    else {
        QString e = estensione.toString();
        while (e.endsWith(QLatin1Char(' '))) e.chop(1);
        k += e;
    }
    return k;
}

// Reads the whole file at once and throws with the system's message when opening or reading fails.
// Lines may end in LF or CR LF.
QStringList righeFile(const QString& nomeFile)
{
    QFile f(nomeFile);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error(f.errorString().toStdString());
    const QByteArray dati = f.readAll();
    if (f.error() != QFile::NoError) throw std::runtime_error(f.errorString().toStdString());
    // A file that is not UTF-8 is read as Latin-1, byte for byte.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString testo = utf8(dati);
    if (utf8.hasError()) testo = QString::fromLatin1(dati);
    QStringList righe = testo.split(QLatin1Char('\n'));
    for (QString& r : righe)
        if (r.endsWith(QLatin1Char('\r'))) r.chop(1);
    // A final line break leaves one empty piece after the split: "a\r\nb\r\n" becomes "a", "b", ""
    // and the last is dropped. An empty file ends up with no lines at all.
    if (!righe.isEmpty() && righe.last().isEmpty()) righe.removeLast();
    return righe;
}

} // namespace

// The column name goes into the SQL as text, not as a parameter, so campo_ can only be one of two
// literals; any value other than CODICE2 selects CODICE3.
TAntepAcqFileForm::TAntepAcqFileForm(QWidget* owner, TDataModuleWarf* dm, const QString& nomeFile, int tracciato,
                                     const QString& campoRiferimento)
    : plat::Dialog(owner), dm_(dm), tracciato_(tracciato),
      campo_(campoRiferimento == QStringLiteral("CODICE2") ? QStringLiteral("CODICE2") : QStringLiteral("CODICE3"))
{
    setObjectName(QStringLiteral("AntepAcqFileForm"));
    TTabXForm* ctx = dm->Contesto();
    setCaption(QStringLiteral("Anteprima acquisizione file per assegnazione codici EAN agli articoli  - Utente: ") +
               ctx->GetNomeUser() + QStringLiteral(" - Ditta: ") + ctx->Ditta);
    setIconFile(ctx->CartellaProgramma + QStringLiteral("Grafica/VELMOMAG.ICO"));
    auto* l = new QVBoxLayout(this);
    LabelFile = new QLabel(this);
    LabelFile->setObjectName(QStringLiteral("LabelFile"));
    l->addWidget(LabelFile);
    Pagine = new QStackedWidget(this);
    for (int i = 0; i < 5; ++i) {
        Liste[size_t(i)] = std::make_unique<plat::MemTable>();
        plat::MemTable& t = *Liste[size_t(i)];
        t.addField(QStringLiteral("Articolo"), plat::FieldType::Text, 60);
        t.addField(QStringLiteral("Estensione"), plat::FieldType::Text, 10);
        t.addField(QStringLiteral("CodiceEAN"), plat::FieldType::Text, 60);
        // The table has to be open before leggi appends rows to it.
        t.open();
        auto* pagina = new QWidget(Pagine);
        auto* lp = new QVBoxLayout(pagina);
        lp->addWidget(new QLabel(kTitoli[i], pagina));
        Griglie[size_t(i)] = new TZynGrid(pagina);
        Griglie[size_t(i)]->setObjectName(QStringLiteral("GridLista%1").arg(i + 1));
        Griglie[size_t(i)]->setEditTriggers(QAbstractItemView::NoEditTriggers);
        lp->addWidget(Griglie[size_t(i)]);
        Pagine->addWidget(pagina);
    }
    l->addWidget(Pagine, 1);
    TabSetAntep = new QTabBar(this);
    TabSetAntep->setObjectName(QStringLiteral("TabSetAntep"));
    TabSetAntep->setShape(QTabBar::RoundedSouth);
    for (const QString& t : kTitoli) TabSetAntep->addTab(t);
    l->addWidget(TabSetAntep);
    auto* totali = new QGroupBox(QStringLiteral("Totali"), this);
    auto* gt = new QGridLayout(totali);
    for (int i = 0; i < 5; ++i) {
        LabelTot[size_t(i)] = new QLabel(QStringLiteral("0"), totali);
        LabelTot[size_t(i)]->setObjectName(QStringLiteral("LabelTot%1").arg(i + 1));
        QFont f = LabelTot[size_t(i)]->font();
        f.setBold(true);
        LabelTot[size_t(i)]->setFont(f);
        LabelTot[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        gt->addWidget(LabelTot[size_t(i)], i, 0);
        gt->addWidget(new QLabel(kTotali[i], totali), i, 1);
    }
    auto* basso = new QHBoxLayout;
    basso->addWidget(totali);
    basso->addStretch();
    ButtonAggiorna = new QPushButton(QStringLiteral("&Aggiorna"), this);
    ButtonAggiorna->setObjectName(QStringLiteral("ButtonAggiorna"));
    ButtonChiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    ButtonChiudi->setObjectName(QStringLiteral("ButtonChiudi"));
    basso->addWidget(ButtonAggiorna, 0, Qt::AlignBottom);
    basso->addWidget(ButtonChiudi, 0, Qt::AlignBottom);
    l->addLayout(basso);
    // Tabs and pages are added in the same order, so the tab index serves directly as the page
    // index.
    connect(TabSetAntep, &QTabBar::currentChanged, Pagine, &QStackedWidget::setCurrentIndex);
    connect(ButtonAggiorna, &QPushButton::clicked, this, [this] { plat::runGuarded([&] { ButtonAggiornaClick(); }); });
    setButtonModalResult(ButtonChiudi, plat::mrCancel);
    resize(980, 540);

    // Called last because it fills the labels and tables created above. An exception from it
    // leaves the constructor, so no dialog comes into being. The grids are attached only
    // afterwards, to tables already filled and rewound.
    leggi(nomeFile);
    for (int i = 0; i < 5; ++i) Griglie[size_t(i)]->SetSorgenteDati(Liste[size_t(i)].get());
}

// The tables are members and die before the base class deletes the child grids, so the grids must
// let go of them here or they would be left pointing at destroyed tables.
TAntepAcqFileForm::~TAntepAcqFileForm()
{
    for (TZynGrid* g : Griglie) g->SetSorgenteDati(nullptr);
}

// A list number outside 1 .. 5 gives 0 instead of indexing beyond the array.
int TAntepAcqFileForm::Totale(int n) const { return n >= 1 && n <= 5 ? Liste[size_t(n - 1)]->recordCount() : 0; }

// Loads the register into a hash first, then places each line with one lookup, so no query is run
// per line.
void TAntepAcqFileForm::leggi(const QString& nomeFile)
{
    LabelFile->setText(nomeFile);
    const QStringList righe = righeFile(nomeFile);
    TInfoElabForm info(this);
    info.Label1->setText(QStringLiteral("Acquisizione in corso"));
    // Reading cannot be interrupted: the loop below never looks at a cancel request, so the button
    // is hidden.
    info.ButtonAnnulla->hide();
    info.Avanza(0);
    info.show();

    // The reference field of the first article (by ID) of each key, read in
    // one pass over the register.
    TTabXForm* ctx = dm_->Contesto();
    // The map outlives the inner block, whose end closes the read transaction before the lines are
    // sorted.
    QHash<QString, QString> articoli;
    {
        TransazioneLettura lettura(&ctx->IBDatabase1);
        plat::Statement st(&ctx->IBDatabase1, lettura.get());
        const QString chiaveSql = tracciato_ == 2 ? QStringLiteral("CODICE2") : QStringLiteral("CODICE");
        // The order by ID matters to the test on insertion below: if articles 10 and 25 share a
        // key, 10 arrives first and its value is the one kept.
        st.setSql(QStringLiteral("SELECT %1, ESTENSIONE, %2 FROM ANAMAG WHERE %1 IS NOT NULL ORDER BY ID").arg(chiaveSql, campo_));
        for (st.execQuery(); !st.eof(); st.next()) {
            // Only layout 3 tells extensions apart. The others use the same constant extension
            // here and in the lookup, so articles differing only in extension share one key.
            const QString k = tracciato_ == 3 ? chiave(st.field(0).asString(), st.field(1).isNull() ? QVariant() : QVariant(st.field(1).asString()))
                                              : chiave(st.field(0).asString(), QString());
            // An article without a reference code is stored with empty text, which keeps it
            // distinct from an article that is not in the register.
            if (!articoli.contains(k)) articoli.insert(k, st.field(2).isNull() ? QString() : st.field(2).asString());
        }
    }
    const int conteggio = int(righe.size()) - 1;
    // Starts at 1, so the first line of the file is never taken as data. With no more than that
    // line the loop does not run, and the division by `conteggio` never meets zero.
    for (int i = 1; i < righe.size(); ++i) {
        if (i % 256 == 0 || i == conteggio) info.Avanza(int(std::lround(i * 100.0 / conteggio)));
        const auto r = ean::LeggiRigaFile(righe[i], tracciato_);
        // Lines lacking a code or an EAN enter no list, so the five totals can add up to less than
        // the lines of the file.
        if (!r) continue;
        // An empty extension in the file stands for a null one in the register, the same pairing
        // the update makes with ESTENSIONE IS NULL.
        const QString k = tracciato_ == 3 ? chiave(r->Codice, r->Estensione.isEmpty() ? QVariant() : QVariant(r->Estensione))
                                          : chiave(r->Codice, QString());
        const auto it = articoli.constFind(k);
        // The map is not changed while sorting, so two lines for the same article are both judged
        // against the register and can both land in the first list.
        const int lista = ean::ListaRiga(it != articoli.constEnd(), it != articoli.constEnd() ? *it : QString(), r->EAN);
        plat::MemTable& t = *Liste[size_t(lista - 1)];
        t.append();
        t.fieldByName(QStringLiteral("Articolo")).setValue(r->Codice);
        t.fieldByName(QStringLiteral("Estensione")).setValue(r->Estensione);
        t.fieldByName(QStringLiteral("CodiceEAN")).setValue(r->EAN);
        t.post();
    }
    for (int i = 0; i < 5; ++i) {
        // Appending leaves the table on its last row; the grids should open on the first.
        Liste[size_t(i)]->first();
        LabelTot[size_t(i)]->setText(QString::number(Liste[size_t(i)]->recordCount()));
    }
    info.close();
    TabSetAntep->setCurrentIndex(0);
    Pagine->setCurrentIndex(0);
}

// Writes the first list row by row in one transaction. Every way out short of the commit leaves
// the register as it was and the dialog open.
void TAntepAcqFileForm::ButtonAggiornaClick()
{
    plat::MemTable& lista = *Liste[0];
    // Also the divisor of the progress figure, which the early return below keeps above zero.
    const int n = lista.recordCount();
    if (n == 0) {
        plat::messageDlg(QStringLiteral("Nessun articolo da aggiornare"), plat::MsgType::Warning, plat::mbOK);
        return;
    }
    if (plat::messageDlg(QStringLiteral("Effettuare l'aggiornamento?"), plat::MsgType::Confirmation, plat::mbYesNo) != plat::mrYes)
        return;
    TTabXForm* ctx = dm_->Contesto();
    // All or nothing, in a transaction of its own that sees what other users
    // committed up to now. Only an article still without a code takes the file's: one given a
    // code since the preview was read keeps it.
    const QString vuoto = QStringLiteral(" AND (%1 IS NULL OR TRIM(%1) = '')").arg(campo_);
    QString sql;
    if (tracciato_ == 2) sql = QStringLiteral("UPDATE ANAMAG SET %1 = :EAN WHERE CODICE2 = :CODICE").arg(campo_);
    else sql = QStringLiteral("UPDATE ANAMAG SET %1 = :EAN WHERE CODICE = :CODICE").arg(campo_);
    TInfoElabForm info(this);
    info.Label1->setText(QStringLiteral("Aggiornamento in corso"));
    info.show();
    bool riuscito = true;
    int saltate = 0;
    TransazionePropria propria(&ctx->IBDatabase1);
    plat::Transaction& tr = propria.tr;
    try {
        plat::Statement con(&ctx->IBDatabase1, &tr), senza(&ctx->IBDatabase1, &tr);
        // In SQL "= :ESTENSIONE" never matches a null, so articles without an extension need a
        // statement of their own. Outside layout 3 the two texts are identical and only `senza` is
        // used.
        con.setSql(sql + (tracciato_ == 3 ? QStringLiteral(" AND ESTENSIONE = :ESTENSIONE") : QString()) + vuoto);
        senza.setSql(sql + (tracciato_ == 3 ? QStringLiteral(" AND ESTENSIONE IS NULL") : QString()) + vuoto);
        int i = 0;
        for (lista.first(); !lista.eof(); lista.next()) {
            ++i;
            const QString est = lista.fieldByName(QStringLiteral("Estensione")).asString();
            plat::Statement& st = tracciato_ == 3 && !est.isEmpty() ? con : senza;
            st.setParam(QStringLiteral("EAN"), lista.fieldByName(QStringLiteral("CodiceEAN")).asString());
            st.setParam(QStringLiteral("CODICE"), lista.fieldByName(QStringLiteral("Articolo")).asString());
            // `senza` has no such parameter, so it is set for `con` alone.
            if (&st == &con) st.setParam(QStringLiteral("ESTENSIONE"), est);
            st.execute();
            // No row changed means that no matching article was still without a code. This
            // includes the second of two lines for one article, since the first has just filled
            // it.
            if (st.rowsAffected() == 0) ++saltate;
            info.Avanza(int(std::lround(i * 100.0 / n)));
            // Checked after each row; the rows already written are undone by the rollback below.
            if (info.Annullato) {
                riuscito = false;
                break;
            }
        }
    } catch (const std::exception&) {
        // The error goes no further than this message; the flag then leads to the same rollback as
        // a cancellation.
        riuscito = false;
        info.close();
        plat::messageDlg(QStringLiteral("Aggiornamento fallito"), plat::MsgType::Error, plat::mbOK);
    }
    info.close();
    if (!riuscito) {
        tr.rollback();
        // The loop has moved the table along; rewinding it lets the user look through the list and
        // start again.
        lista.first();
        return;
    }
    // The message and mrOk follow the commit, so success is reported only for changes already made
    // permanent.
    tr.commit();
    QString testo = QStringLiteral("Aggiornamento effettuato");
    if (saltate > 0)
        testo += QStringLiteral("\n") + QString::number(saltate) +
                 QStringLiteral(" righe del file non aggiornate: i loro articoli hanno già un ") + campo_;
    plat::messageDlg(testo, plat::MsgType::Information, plat::mbOK);
    setModalResult(plat::mrOk);
}

} // namespace warf
