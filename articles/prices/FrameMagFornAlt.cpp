/*
 * Shows the suppliers whose price lists currently offer an article, each with its last purchase,
 * and marks the article's main supplier. Inizializza ties the queries to the data module's
 * databases and defines the memory table; it has to run before CaricaFornAlt. That method reads
 * the article, then its LISTINO rows from the second database, then the movements through a
 * transaction of the frame's own, and gathers everything in MemTabFornAlt. Moving through that
 * table refills the boxes above the grid, and a change of supplier code there starts a delayed
 * lookup of the supplier's name.
 */
#include "articles/prices/FrameMagFornAlt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPalette>
#include <QVBoxLayout>
#include <map>

#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/hooks/DataModuleAzinel.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Orologio.h"
#include "platform/db/IdleEnd.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

// The grid's model: the main supplier's rows on the desktop colour.
class TFrameMagFornAlt::Modello : public plat::DatasetModel {
public:
    // The model is a child of the frame, so the pointer kept in f_ stays valid as long as the
    // model is in use.
    Modello(TFrameMagFornAlt* f) : plat::DatasetModel(nullptr, f), f_(f) {}
    QVariant data(const QModelIndex& i, int role) const override
    {
        // Text is fixed to black because the backgrounds are fixed too; a light text colour from
        // the system palette would be unreadable on them.
        if (role == Qt::ForegroundRole) return QColor(Qt::black);
        if (role == Qt::BackgroundRole) return Principale(i.row()) ? ColorePrincipale() : QColor(Qt::white);
        return plat::DatasetModel::data(i, role);
    }
    // True when the row belongs to the main supplier. An empty main supplier matches nothing,
    // otherwise rows without a supplier would be coloured. The row is checked against the current
    // record count, since the table is emptied and refilled under the view.
    bool Principale(int row) const
    {
        plat::Dataset* d = dataset();
        if (f_->FornitorePrincipale.isEmpty() || !d || row < 0 || row >= d->recordCount()) return false;
        return d->rowValue(row, d->fieldIndex(QStringLiteral("CODICEFORN"))).toString() == f_->FornitorePrincipale;
    }
    // The desktop colour of the classic palette.
    static QColor ColorePrincipale() { return QColor(0xA6, 0xCA, 0xF0); }

private:
    // The main supplier is read from the frame at each paint, so changing it takes a repaint of
    // the grid to show.
    TFrameMagFornAlt* f_;
};

// Builds widgets, layout and the timer only. Nothing here touches DM, which Inizializza needs.
TFrameMagFornAlt::TFrameMagFornAlt(QWidget* parent) : QWidget(parent)
{
    // Makes the read-only boxes. Their text is set only by code, and each carries its member's
    // name as object name.
    auto sola = [this](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        return e;
    };
    StaticCodice = sola("StaticCodice");
    StaticEstensione = sola("StaticEstensione");
    StaticEstensione->setMaximumWidth(60);
    StaticDescrizione = sola("StaticDescrizione");
    EditFornitore = sola("EditFornitore");
    EditFornitore->setMaximumWidth(100);
    EditCodiceArt2 = sola("EditCodiceArt2");
    EditPrAcqNetto = sola("EditPrAcqNetto");
    EditUltimoPrAcq = sola("EditUltimoPrAcq");
    EditDataUltimoAcq = sola("EditDataUltimoAcq");
    StaticRagSoc = new QLabel(this);
    StaticRagSoc->setObjectName(QStringLiteral("StaticRagSoc"));
    GridFornAlt = new QTableView(this);
    GridFornAlt->setObjectName(QStringLiteral("GridFornAlt"));
    GridFornAlt->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridFornAlt->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridFornAlt->setSelectionMode(QAbstractItemView::SingleSelection);
    GridFornAlt->verticalHeader()->hide();
    auto pulsante = [this](const char* nome, const QString& t) {
        auto* b = new QPushButton(t, this);
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };
    ButtonStorico = pulsante("ButtonStorico", QStringLiteral("Vai a &Storico"));
    ButtonRitorna = pulsante("ButtonRitorna", QStringLiteral("&Ritorna"));
    // Hidden, yet added to the button column below: the layout leaves no gap for a hidden widget.
    ButtonRitorna->hide();
    ButtonAggAnagrafica = pulsante("ButtonAggAnagrafica", QStringLiteral("&Agg. Anagrafica"));
    ButtonChiudi = pulsante("ButtonChiudi", QStringLiteral("&Chiudi"));

    auto* dati = new QGridLayout;
    dati->addWidget(new QLabel(QStringLiteral("Articolo:"), this), 0, 0);
    auto* art = new QHBoxLayout;
    art->addWidget(StaticCodice, 2);
    art->addWidget(StaticEstensione);
    art->addWidget(StaticDescrizione, 3);
    dati->addLayout(art, 0, 1, 1, 3);
    dati->addWidget(new QLabel(QStringLiteral("Fornitore"), this), 1, 0);
    auto* forn = new QHBoxLayout;
    forn->addWidget(EditFornitore);
    forn->addWidget(StaticRagSoc, 1);
    dati->addLayout(forn, 1, 1, 1, 3);
    dati->addWidget(new QLabel(QStringLiteral("Codice articolo 2"), this), 2, 0);
    dati->addWidget(EditCodiceArt2, 2, 1);
    dati->addWidget(new QLabel(QStringLiteral("Pr. acq. netto"), this), 2, 2);
    dati->addWidget(EditPrAcqNetto, 2, 3);
    dati->addWidget(new QLabel(QStringLiteral("Ultimo pr. acq."), this), 3, 0);
    dati->addWidget(EditUltimoPrAcq, 3, 1);
    dati->addWidget(new QLabel(QStringLiteral("Data ultimo acq."), this), 3, 2);
    dati->addWidget(EditDataUltimoAcq, 3, 3);
    auto* colonna = new QVBoxLayout;
    for (QPushButton* b : {ButtonStorico, ButtonRitorna, ButtonAggAnagrafica, ButtonChiudi}) colonna->addWidget(b);
    colonna->addStretch();
    auto* sinistra = new QVBoxLayout;
    sinistra->addLayout(dati);
    sinistra->addWidget(GridFornAlt, 1);
    auto* l = new QHBoxLayout(this);
    l->addLayout(sinistra, 1);
    l->addLayout(colonna);

    // Waits until the supplier has been still for 400 ms. If the code changes at 0, 150 and 300
    // ms, each change restarts the timer and one lookup runs at 700 ms, for the last code.
    TimerFornitore.setSingleShot(true);
    TimerFornitore.setInterval(400);
    connect(&TimerFornitore, &QTimer::timeout, this, [this] { DecodificaFornitore(); });
    // textChanged also fires for setText on a read-only box, but only when the text differs, so
    // moving between rows of one supplier keeps the name. It is cleared at once so that the old
    // name never stands beside a new code.
    connect(EditFornitore, &QLineEdit::textChanged, this, [this] {
        StaticRagSoc->clear();
        TimerFornitore.start();
    });
}

TFrameMagFornAlt::~TFrameMagFornAlt()
{
    // The query is closed before the transaction it runs on is ended.
    QueryMov.close();
    Transazione2.forceEnd();
}

// Needs DM to be set. Later calls return at once, so the signals are not connected twice and no
// second model is made.
void TFrameMagFornAlt::Inizializza()
{
    if (inizializzato_) return;
    inizializzato_ = true;
    TTabXForm* ctx = DM->Contesto();
    // Three separate paths: QueryAux1 uses the shared transaction of the first database, QueryAux2
    // that of the second, and QueryMov a transaction of this frame on the first.
    QueryAux1.setDatabase(&ctx->IBDatabase1);
    QueryAux1.setTransaction(&ctx->IBTransaction1);
    QueryAux2.setDatabase(&ctx->IBDatabase2);
    QueryAux2.setTransaction(&ctx->IBTransaction2);
    // Concurrency means a snapshot: the transaction sees the data as committed when it started,
    // which is why each load restarts it. With nowait a lock conflict is reported at once instead
    // of being waited for.
    Transazione2.params = {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    plat::setEndWhenIdle(Transazione2);
    Transazione2.setDatabase(&ctx->IBDatabase1);
    QueryMov.setDatabase(&ctx->IBDatabase1);
    QueryMov.setTransaction(&Transazione2);
    plat::MemTable& m = *MemTabFornAlt;
    m.close();
    m.clearFields();
    // Seven of these names are also columns of LISTINO: CaricaFornAlt copies them by name.
    // LeggiRigaAcquistoListino looks up six of them by name as well, and a renamed one would be
    // read there as null without any error. ULTIMO_PR_ACQ and ULTIMA_DATA_ACQ are filled from the
    // movements.
    m.addField(QStringLiteral("CODICEFORN"), plat::FieldType::Text, 10);
    m.addField(QStringLiteral("CODICEART2"), plat::FieldType::Text, 30);
    m.addField(QStringLiteral("PRACQNETTO"), plat::FieldType::Numeric, 18, 2);
    m.addField(QStringLiteral("ULTIMO_PR_ACQ"), plat::FieldType::Numeric, 18, 2);
    m.addField(QStringLiteral("ULTIMA_DATA_ACQ"), plat::FieldType::Date);
    m.addField(QStringLiteral("PERCONERI"), plat::FieldType::Numeric, 18, 2);
    m.addField(QStringLiteral("NETPIUONER"), plat::FieldType::Numeric, 18, 3);
    m.addField(QStringLiteral("PERCRICVEN"), plat::FieldType::Numeric, 18, 2);
    m.addField(QStringLiteral("PREZZOVEN"), plat::FieldType::Numeric, 18, 3);
    m.open();
    const std::pair<const char*, const char*> titoli[] = {{"CODICEFORN", "Fornitore"},
                                                          {"CODICEART2", "Codice articolo 2"},
                                                          {"PRACQNETTO", "Pr. acq. netto"},
                                                          {"ULTIMO_PR_ACQ", "Ultimo pr. acq."},
                                                          {"ULTIMA_DATA_ACQ", "Data ultimo acq."}};
    for (const auto& [campo, titolo] : titoli) m.fieldByName(QString::fromLatin1(campo)).displayLabel = QString::fromUtf8(titolo);
    // Kept out of the grid but still needed in the table: the first three are part of the row
    // handed out by RigaCorrente.
    for (const char* c : {"PERCONERI", "NETPIUONER", "PERCRICVEN", "PREZZOVEN"}) m.fieldByName(QString::fromLatin1(c)).visible = false;
    modello_ = new Modello(this);
    modello_->setDataset(&m);
    modello_->refreshColumns();
    GridFornAlt->setModel(modello_);
    new plat::TableViewLink(GridFornAlt, modello_);
    // Both signals are needed: one follows a move to another row, the other a change of the
    // table's whole content.
    connect(&m, &plat::Dataset::afterScroll, this, [this] { MostraRigaCorrente(); });
    connect(&m, &plat::Dataset::dataReset, this, [this] { MostraRigaCorrente(); });
}

void TFrameMagFornAlt::AbilitaControlli(bool on)
{
    for (QPushButton* b : {ButtonStorico, ButtonRitorna, ButtonChiudi}) b->setEnabled(on);
    // The update button also obeys EditazioneDisabilitata, so `on` alone cannot enable it. The
    // flag is read at the time of the call; after changing it, call this again.
    ButtonAggAnagrafica->setEnabled(on && !EditazioneDisabilitata);
}

// Reloads everything for the current row of Articoli. The list, the main supplier and the article
// boxes are cleared first, so a missing article or a failed read leaves them empty instead of
// showing the previous article.
void TFrameMagFornAlt::CaricaFornAlt()
{
    plat::MemTable& m = *MemTabFornAlt;
    m.emptyTable();
    FornitorePrincipale.clear();
    QString codice, estensione;
    // Keeps a NULL code apart from an empty one. In SQL a comparison with NULL is never true, so a
    // NULL code needs IS NULL in the queries below.
    bool haCodice = false;
    for (QLineEdit* e : {StaticCodice, StaticEstensione, StaticDescrizione}) e->clear();
    // 0 stands for no article. It is set again below when the row is not found or cannot be read,
    // so one test covers all three cases.
    qint64 id = 0;
    if (Articoli && Articoli->active() && !Articoli->isEmpty()) id = Articoli->fieldByName(QStringLiteral("ID")).asInt64();
    try {
        // The article as stored now: its main supplier may have just changed.
        TTabXForm* ctx = DM->Contesto();
        ctx->IBTransaction1.startIfNeeded();
        QueryAux1.close();
        ImpostaIstruzione(QueryAux1, QStringLiteral("SELECT CODICE,ESTENSIONE,DESCRIZIONE1,FORNITORE FROM ANAMAG WHERE ID=:ID"),
                          {{QStringLiteral("ID"), id}});
        QueryAux1.open();
        if (!QueryAux1.eof()) {
            haCodice = !QueryAux1.fieldByName(QStringLiteral("CODICE")).isNull();
            codice = QueryAux1.fieldByName(QStringLiteral("CODICE")).asString();
            estensione = QueryAux1.fieldByName(QStringLiteral("ESTENSIONE")).asString();
            FornitorePrincipale = QueryAux1.fieldByName(QStringLiteral("FORNITORE")).asString();
            StaticCodice->setText(codice);
            StaticEstensione->setText(estensione);
            StaticDescrizione->setText(QueryAux1.fieldByName(QStringLiteral("DESCRIZIONE1")).asString());
        } else {
            id = 0;
        }
        QueryAux1.close();
    } catch (const std::exception& e) {
        QueryAux1.close();
        id = 0;
        plat::messageDlg(TestoErrore(QStringLiteral("Errore interno durante la lettura dell'articolo"), QString::fromUtf8(e.what())),
                         plat::MsgType::Error, plat::mbOK);
    }
    // Without a price-list archive (none configured) there is no supplier to list.
    if (id == 0 || !DM->Contesto()->IBDatabase2.connected()) {
        // The early exit still has to empty the supplier boxes.
        MostraRigaCorrente();
        return;
    }
    try {
        TTabXForm* ctx = DM->Contesto();
        ctx->IBTransaction2.startIfNeeded();
        const QDate oggi = DataOdierna();
        QString sql = QStringLiteral("SELECT CODICEFORN,CODICEART2,PRACQNETTO,PERCONERI,NETPIUONER,PERCRICVEN,PREZZOVEN FROM LISTINO WHERE ");
        ParametriSql p = {{QStringLiteral("OGGI"), oggi}};
        if (haCodice) {
            sql += QStringLiteral("(CODICE=:CODICE)");
            p.push_back({QStringLiteral("CODICE"), codice});
        } else {
            sql += QStringLiteral("(CODICE IS NULL)");
        }
        // The start date is included and the end date is not: a row valid from 1 to 31 March is
        // listed from the 1st to the 30th. A missing date leaves that side open.
        sql += QStringLiteral(" AND((DATAINIZIOVALIDITA<=:OGGI)OR(DATAINIZIOVALIDITA IS NULL))"
                              " AND((DATAFINEVALIDITA>:OGGI)OR(DATAFINEVALIDITA IS NULL))");
        QueryAux2.close();
        ImpostaIstruzione(QueryAux2, sql, p);
        QueryAux2.open();

        // The last purchase of each supplier, looked up once per supplier on
        // a fresh snapshot.
        Transazione2.restart();
        // The conditions on B stand in the WHERE, so movements without a matching CAUMAG1 row drop
        // out despite the LEFT JOIN. FIRST 1 with the descending date order below keeps the most
        // recent movement.
        QString sqlMov = QStringLiteral("SELECT FIRST 1 A.DATA,A.PREZZO FROM MOVMAG A LEFT JOIN CAUMAG1 B ON (A.CAUSALE=B.CODICE) "
                                        "WHERE (B.AGGIORNAULTIMOPACQ='1') AND(B.PERSONA='F') AND(A.CODICEFORNITORE=:FORNITORE)");
        // The supplier is only a placeholder here; the lookup sets it before each opening, while
        // article code and extension stay the same for the whole load.
        ParametriSql pm = {{QStringLiteral("FORNITORE"), QString()}};
        if (haCodice) {
            sqlMov += QStringLiteral(" AND(A.CODICEARTICOLO=:CODICE)");
            pm.push_back({QStringLiteral("CODICE"), codice});
        } else {
            sqlMov += QStringLiteral(" AND(A.CODICEARTICOLO IS NULL)");
        }
        // An empty extension is searched as NULL, whether it was stored as NULL or as empty text;
        // the code, by contrast, follows haCodice.
        if (estensione.isEmpty()) {
            sqlMov += QStringLiteral(" AND(A.ESTENSIONECODICEART IS NULL)");
        } else {
            sqlMov += QStringLiteral(" AND(A.ESTENSIONECODICEART=:ESTENSIONE)");
            pm.push_back({QStringLiteral("ESTENSIONE"), estensione});
        }
        sqlMov += QStringLiteral(" ORDER BY A.DATA DESC");
        QueryMov.close();
        ImpostaIstruzione(QueryMov, sqlMov, pm);
        // Price and date by supplier code. LISTINO may hold several rows of one supplier: rows of
        // F1, F2 and F1 make two lookups, not three.
        std::map<QString, std::pair<QVariant, QVariant>> acquisti;
        auto ultimo = [&](const QVariant& fornitore) -> std::pair<QVariant, QVariant> {
            // A row without a supplier gets no lookup, and its two last-purchase columns are set
            // to null.
            if (fornitore.isNull()) return {};
            const QString f = fornitore.toString();
            auto it = acquisti.find(f);
            if (it != acquisti.end()) return it->second;
            // Closed before the parameter changes, so that the next open runs the statement for
            // the new supplier.
            QueryMov.close();
            QueryMov.setParam(QStringLiteral("FORNITORE"), f);
            QueryMov.open();
            std::pair<QVariant, QVariant> r;
            if (!QueryMov.eof()) r = {QueryMov.fieldByName(QStringLiteral("PREZZO")).value(), QueryMov.fieldByName(QStringLiteral("DATA")).value()};
            QueryMov.close();
            // A supplier without purchases is stored too, as a pair of nulls, so it is not
            // searched again.
            acquisti[f] = r;
            return r;
        };
        for (; !QueryAux2.eof(); QueryAux2.next()) {
            m.append();
            for (const char* c : {"CODICEFORN", "CODICEART2", "PRACQNETTO", "PERCONERI", "NETPIUONER", "PERCRICVEN", "PREZZOVEN"})
                m.fieldByName(QString::fromLatin1(c)).setValue(QueryAux2.fieldByName(QString::fromLatin1(c)).value());
            const auto [prezzo, data] = ultimo(QueryAux2.fieldByName(QStringLiteral("CODICEFORN")).value());
            m.fieldByName(QStringLiteral("ULTIMO_PR_ACQ")).setValue(prezzo);
            m.fieldByName(QStringLiteral("ULTIMA_DATA_ACQ")).setValue(data);
            m.post();
        }
        QueryAux2.close();
    } catch (const std::exception& e) {
        // The method goes on after the message, so rows posted before the failure stay listed.
        QueryAux2.close();
        QueryMov.close();
        plat::messageDlg(TestoErrore(QStringLiteral("Errore interno durante la lettura dei fornitori alternativi"),
                                     QString::fromUtf8(e.what())),
                         plat::MsgType::Error, plat::mbOK);
    }
    // The first row is the fallback when the article has no main supplier or that supplier has no
    // valid price-list row.
    m.first();
    if (!FornitorePrincipale.isEmpty()) m.locate(QStringLiteral("CODICEFORN"), FornitorePrincipale);
    GridFornAlt->resizeColumnsToContents();
    // The row colour depends on FornitorePrincipale, which is not part of the table, so the
    // repaint is requested here.
    GridFornAlt->viewport()->update();
    MostraRigaCorrente();
}

// Copies the current row into the boxes, or empties them when there is none. Setting EditFornitore
// is also what starts the name lookup, through textChanged.
void TFrameMagFornAlt::MostraRigaCorrente()
{
    plat::MemTable& m = *MemTabFornAlt;
    const bool riga = m.active() && !m.isEmpty();
    auto val = [&](const char* c) { return riga ? m.fieldByName(QString::fromLatin1(c)).asString() : QString(); };
    EditFornitore->setText(val("CODICEFORN"));
    EditCodiceArt2->setText(val("CODICEART2"));
    EditPrAcqNetto->setText(val("PRACQNETTO"));
    EditUltimoPrAcq->setText(val("ULTIMO_PR_ACQ"));
    EditDataUltimoAcq->setText(val("ULTIMA_DATA_ACQ"));
}

void TFrameMagFornAlt::DecodificaFornitore()
{
    // For a direct call: a timer still running would repeat the same lookup.
    TimerFornitore.stop();
    const QString codice = EditFornitore->text();
    StaticRagSoc->clear();
    if (codice.isEmpty()) return;
    try {
        TTabXForm* ctx = DM->Contesto();
        // The name comes from ModuloAzinel only when ModoContabScad is not "1", the module is
        // there and its function 2 is enabled. The pointer is tested before it is used. Once this
        // way is taken its answer stands, even if empty, and FORNITO is not read.
        if (ctx->ValoreTabX(QStringLiteral("ModoContabScad"), false) != QStringLiteral("1") && DM->ModuloAzinel &&
            DM->ModuloAzinel->FunzioneEsternaAbilitata(2)) {
            StaticRagSoc->setText(DM->ModuloAzinel->DecodificaRagSocFornitoEst(codice));
            return;
        }
        ctx->IBTransaction1.startIfNeeded();
        QueryAux1.close();
        ImpostaIstruzione(QueryAux1, QStringLiteral("SELECT RAGSOC FROM FORNITO WHERE CODICE=:CODICE"),
                          {{QStringLiteral("CODICE"), codice}});
        QueryAux1.open();
        // A code not found in FORNITO leaves the label empty, as cleared above.
        if (!QueryAux1.eof()) StaticRagSoc->setText(QueryAux1.fieldByName(QStringLiteral("RAGSOC")).asString());
        QueryAux1.close();
    } catch (const std::exception&) {
        QueryAux1.close();   // a name that cannot be read stays empty
    }
}

// Takes the values from the memory table, hidden columns included. With no current row it answers
// false and leaves `r` untouched.
bool TFrameMagFornAlt::RigaCorrente(TRigaAcquistoListino& r) const { return LeggiRigaAcquistoListino(*MemTabFornAlt, r); }

} // namespace warf
