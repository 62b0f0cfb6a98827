/*
 * Lists the stock locations of one article and, in the operative document mode, records how much
 * is taken from each; a second dialog asks for a location and checks that it exists. The managed
 * list is read in picking order into QueryUbicazioni, and the document modes copy it into the
 * memory table TabUbicazioni, where quantities are changed without touching the database. Typed,
 * counted and assigned quantities are all written by imposta. ButtonOKClick turns the table into
 * pick tags, which QuantitaPick reads back when a list is opened with that text.
 */
#include "articles/commands/UbicazioniArticolo.h"

#include <QColor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPalette>
#include <QVBoxLayout>
#include <cmath>

#include "articles/data/ChiamateEsterne.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/grid/PZynGrid.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// This exact mode text turns on the proposals, the editable column, the piece counter and the OK
// button. With another mode the document constructor gives a read-only list.
const QString kOperativa = QStringLiteral("OPERATIVA");
// These two are field names of the memory table and also column titles. The calls of valore and
// imposta spell the same texts out again, so a change here has to be made there too.
const QString kPrelevata = QStringLiteral("QTA PRELEVATA");
const QString kProposta = QStringLiteral("QTA PICK PROPOSTA");
// Document modes keep this much of a location code (and so do the tags).
constexpr int kLunghezzaUbicazione = 10;

void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }
void errore(const QString& t) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK); }

// Quantities "as a whole number": rounded to the nearest, halves away from
// zero.
qint64 intero(double v) { return qint64(std::llround(v)); }

// Gives NULL for text that is not a whole number. In SQL a comparison with NULL is never true, so
// an unreadable warehouse or opening number finds no rows instead of matching number 0.
QVariant numeroMagazzino(const QString& testo)
{
    bool ok = false;
    const int n = testo.trimmed().toInt(&ok);
    return ok ? QVariant(n) : QVariant();
}

} // namespace

// The grid's model: every cell on the window colour, the virtual row on
// yellow when the virtual row is enabled; only "QTA PRELEVATA" is edited,
// through the window's check.
class TModelloUbicazioni : public TModelloModificabile {
public:
    TModelloUbicazioni(TListaUbicazioniForm* w) : TModelloModificabile(nullptr, w), w_(w) {}
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::BackgroundRole) {
            // dataset() can still be null, because costruisci puts the model on the grid before
            // either constructor hands it a dataset. The column can be missing as well: the
            // unmanaged query has no VIRTUALE.
            if (w_->VirtualeAbilitato && dataset()) {
                const int c = dataset()->fieldIndex(QStringLiteral("VIRTUALE"));
                if (c >= 0 && dataset()->rowValue(index.row(), c).toInt() == 1) return QColor(Qt::yellow);
            }
            return QPalette().color(QPalette::Base);
        }
        if (role == Qt::ForegroundRole) return QColor(Qt::black);
        return TModelloModificabile::data(index, role);
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
        bool ok = false;
        // The text goes through the window's check and not straight to the dataset. ok stays false
        // when the check refuses the value or an exception cuts it short, so the view is told that
        // nothing was accepted.
        plat::runGuarded([&] { ok = w_->ImpostaQuantitaPrelevata(index.row(), value.toString()); });
        return ok;
    }

private:
    TListaUbicazioniForm* w_;
};

// ---------------------------------------------------------------- PICK tags

QString TagPick(const QString& ubicazione, double quantita)
{
    // Location A1 with 5 pieces gives PICK=A1:5 between angle brackets. QuantitaPick depends on
    // this shape, colon and closing bracket included. The code is trimmed here, so the reader has
    // to be asked with a trimmed code too.
    return QStringLiteral("<PICK=") + ubicazione.trimmed() + QLatin1Char(':') + plat::floatToStr(quantita) +
           QLatin1Char('>');
}

double QuantitaPick(const QString& testoPick, const QString& ubicazione)
{
    // The colon is part of the search text so that A1 does not match the tag of A10. With tags for
    // A1:5 and B2:3, a search for B2 finds its opening, takes the text up to the closing bracket
    // and returns 3. Only the first tag of a location counts, and a tag without its closing
    // bracket is read to the end of the text.
    const QString apre = QStringLiteral("<PICK=") + ubicazione + QLatin1Char(':');
    const int i = testoPick.indexOf(apre);
    if (i < 0) return 0;
    const int da = i + apre.size();
    const int a = testoPick.indexOf(QLatin1Char('>'), da);
    const QString testo = (a < 0 ? testoPick.mid(da) : testoPick.mid(da, a - da)).trimmed();
    double v = 0;
    // A stored value that is not a number counts as nothing taken.
    if (testo.isEmpty() || !plat::strToFloat(testo, v) || !std::isfinite(v)) return 0;
    return v;
}

// ---------------------------------------------------------------- location list

TListaUbicazioniForm::TListaUbicazioniForm(QWidget* owner, TDataModuleWarf* dm, const QString& codice,
                                           const QString& estensione)
    : plat::Dialog(owner)
{
    // costruisci has to come first: it binds the queries to the database and fills Codice,
    // Estensione and the settings that apriListaGestita reads. This constructor sets no Modalita,
    // and by that SourceUbicazioni knows to answer with the query.
    costruisci(dm, codice, estensione);
    Magazzino = dm->MagazzinoCorrente;
    Apertura = dm->IDAperturaCorrente;
    TTabXForm* ctx = dm->Contesto();
    Gestite = GestioneUbicazioniAttiva(ctx);
    if (!Gestite) {
        // Without location management the stock rows are listed by location code with no join to
        // UBICAZIONI, so a location missing from that table still appears. COALESCE makes a NULL
        // extension equal to an empty one.
        ImpostaIstruzione(QueryUbicazioni,
                          QStringLiteral("SELECT G.CODICEUBICAZIONE,G.QUANTITAPRESENTE,G.QUANTITAIMPEGNATA,G.DATAULTIMOCARICO,"
                                         "G.DATAULTIMOSCARICO FROM UBICAZIONIGIACENZE G WHERE G.MAGAZZINO=:MAGAZZINO "
                                         "AND G.CODICEARTICOLO=:CODICE AND COALESCE(G.ESTENSIONECODICE,'')=:ESTENSIONE "
                                         "AND COALESCE(G.QUANTITAPRESENTE,0)>0 ORDER BY G.CODICEUBICAZIONE"),
                          {{QStringLiteral("MAGAZZINO"), numeroMagazzino(Magazzino)},
                           {QStringLiteral("CODICE"), Codice},
                           {QStringLiteral("ESTENSIONE"), Estensione}});
        QueryUbicazioni.open();
    } else {
        // Nothing is needed in this mode. A need of 0 fits in any stock that is not negative, so
        // the heavier weights then come first.
        apriListaGestita(dm, 0);
    }
    modello_->setDataset(&QueryUbicazioni);
    GridUbicazioni->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // These columns serve only to sort the managed query. The unmanaged one does not have them,
    // hence the test of the index.
    for (const char* c : {"ORD_PESO", "ORD_QTA"}) {
        const int k = modello_->columnOfField(QString::fromLatin1(c));
        if (k >= 0) GridUbicazioni->setColumnHidden(k, true);
    }
    GridUbicazioni->resizeColumnsToContents();
}

TListaUbicazioniForm::TListaUbicazioniForm(QWidget* owner, TDataModuleWarf* dm, const QString& codice,
                                           const QString& estensione, const TDocumentoUbicazioni& doc)
    : plat::Dialog(owner)
{
    costruisci(dm, codice, estensione);
    // Mode, warehouse, opening and needed quantity must all be in place before apriListaGestita
    // and copiaInTabella run, since both work from the members. Outside the operative mode the
    // needed quantity is forced to 0, whatever the caller passed.
    Modalita = doc.Modalita;
    IdDocumento = doc.IdDocumento;
    TabellaTestata = doc.TabellaTestata;
    Magazzino = doc.Magazzino;
    Apertura = doc.Apertura;
    const bool op = operativa();
    QuantitaNecessaria = op ? doc.QuantitaNecessaria : 0;
    LabelQTAPresente->show();
    LabelQTAPresenteN->show();
    if (op) {
        ButtonOK->show();
        ButtonAssegnaQProposta->show();
        LabelContaPezzi->show();
        EditContaPezzi->show();
    }
    // The document modes list the managed way whatever the setting says.
    Gestite = true;
    apriListaGestita(dm, QuantitaNecessaria);
    // Walks through QueryUbicazioni, so the query has to be open by now. The grid is then given
    // the copy and not the query.
    copiaInTabella(doc.TestoPick);
    modello_->CampiModificabili = op ? QStringList{kPrelevata} : QStringList{};
    modello_->setDataset(&TabUbicazioni);
    GridUbicazioni->setEditTriggers(op ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
    GridUbicazioni->resizeColumnsToContents();
    TabUbicazioni.first();
}

// The part shared by both constructors: builds the window with the document-mode controls hidden,
// then binds the queries and reads the settings. It opens no list; each constructor does that and
// shows the controls its mode needs.
void TListaUbicazioniForm::costruisci(TDataModuleWarf* dm, const QString& codice, const QString& estensione)
{
    setObjectName(QStringLiteral("ListaUbicazioniForm"));
    setCaption(QStringLiteral("Lista ubicazioni"));
    TTabXForm* ctx = dm->Contesto();
    setIconFile(ctx->CartellaProgramma + QStringLiteral("Grafica/VELMOMAG.ICO"));
    Codice = codice;
    Estensione = estensione;

    auto* l = new QVBoxLayout(this);
    LabelArticolo = new QLabel(codice + QLatin1Char(' ') + estensione, this);
    QFont grassetto = LabelArticolo->font();
    grassetto.setBold(true);
    LabelArticolo->setFont(grassetto);
    auto* testa = new QHBoxLayout;
    testa->addWidget(LabelArticolo);
    testa->addStretch();
    LabelQTAPresente = new QLabel(QStringLiteral("Quantità presente articolo:"), this);
    LabelQTAPresenteN = new QLabel(this);
    LabelQTAPresenteN->setObjectName(QStringLiteral("LabelQTAPresenteN"));
    LabelQTAPresenteN->setFont(grassetto);
    testa->addWidget(LabelQTAPresente);
    testa->addWidget(LabelQTAPresenteN);
    LabelQTAPresente->hide();
    LabelQTAPresenteN->hide();
    l->addLayout(testa);

    GridUbicazioni = new QTableView(this);
    GridUbicazioni->setObjectName(QStringLiteral("GridUbicazioni"));
    GridUbicazioni->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridUbicazioni->setSelectionMode(QAbstractItemView::SingleSelection);
    GridUbicazioni->verticalHeader()->hide();
    l->addWidget(GridUbicazioni, 1);
    modello_ = new TModelloUbicazioni(this);
    GridUbicazioni->setModel(modello_);
    plat::bindTableView(GridUbicazioni, modello_);

    auto* b = new QHBoxLayout;
    LabelContaPezzi = new QLabel(QStringLiteral("Conta pezzi:"), this);
    EditContaPezzi = new QLineEdit(this);
    EditContaPezzi->setObjectName(QStringLiteral("EditContaPezzi"));
    LabelContaPezzi->setBuddy(EditContaPezzi);
    b->addWidget(LabelContaPezzi);
    b->addWidget(EditContaPezzi);
    LabelContaPezzi->hide();
    EditContaPezzi->hide();
    b->addStretch();
    ButtonAssegnaQProposta = new QPushButton(QStringLiteral("Ass. Q. Proposta"), this);
    ButtonOK = new QPushButton(QStringLiteral("&OK"), this);
    ButtonRitorna = new QPushButton(QStringLiteral("&Ritorna"), this);
    ButtonChiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    for (QPushButton* p : {ButtonAssegnaQProposta, ButtonOK, ButtonRitorna, ButtonChiudi}) {
        // Qt presses an auto-default button when Enter is typed in a dialog. With this off, Enter
        // in EditContaPezzi counts a piece and does not set off a button.
        p->setAutoDefault(false);
        b->addWidget(p);
    }
    ButtonAssegnaQProposta->hide();
    ButtonOK->hide();
    ButtonRitorna->hide();
    l->addLayout(b);
    // Closing this way runs none of the click handlers, so TestoPick and TotalePrelevato are not
    // filled in.
    setButtonModalResult(ButtonChiudi, plat::mrCancel);
    connect(ButtonRitorna, &QPushButton::clicked, this, [this] { plat::runGuarded([&] { ButtonRitornaClick(); }); });
    connect(ButtonOK, &QPushButton::clicked, this, [this] { plat::runGuarded([&] { ButtonOKClick(); }); });
    connect(ButtonAssegnaQProposta, &QPushButton::clicked, this, [this] { plat::runGuarded([&] { ButtonAssegnaQPropostaClick(); }); });
    connect(EditContaPezzi, &QLineEdit::returnPressed, this, [this] { plat::runGuarded([&] { EditContaPezziInvio(); }); });
    resize(900, 360);

    plat::Transaction& tr = ctx->IBTransaction1;
    // The lists are read in the context's shared transaction, started here if it is not running.
    // This window neither commits it nor rolls it back.
    tr.startIfNeeded();
    QueryUbicazioni.setDatabase(&ctx->IBDatabase1);
    QueryUbicazioni.setTransaction(&tr);
    QueryAux1.setDatabase(&ctx->IBDatabase1);
    QueryAux1.setTransaction(&tr);
    {
        plat::Query q(&ctx->IBDatabase1, &tr);
        ImpostaIstruzione(q, QStringLiteral("SELECT CODICE3 FROM ANAMAG WHERE CODICE=:CODICE AND COALESCE(ESTENSIONE,'')=:ESTENSIONE"),
                          {{QStringLiteral("CODICE"), codice}, {QStringLiteral("ESTENSIONE"), estensione}});
        q.open();
        // A second code by which EditContaPezziInvio recognises the article. It keeps its initial
        // value when ANAMAG has no row for the article.
        if (!q.eof()) Codice3 = q.field(0)->asString();
    }
    VirtualeAbilitato = ctx->ValoreTabX(QStringLiteral("AbilitaNonUbicatoVirtuale"), false) == QStringLiteral("1");
    ClassNonUbicato = ctx->ValoreTabX(QStringLiteral("ClassNonUbicato"), false);
    ClassUbicazioniPesanti = ctx->ValoreTabX(QStringLiteral("ClassUbicazioniPesanti"), false);
}

// The managed list of warehouse Magazzino, opening Apertura, for the needed
// quantity: the rows of the locations that exist, by picking weight (heavy
// first when the needed quantity fits in the stock outside the heavy
// class, light first otherwise), ties by the smaller stock first, with the
// virtual row of the unlocated stock when enabled.
void TListaUbicazioniForm::apriListaGestita(TDataModuleWarf* dm, double necessaria)
{
    TTabXForm* ctx = dm->Contesto();
    // This condition is pasted into the main query and into several subqueries, so G has to be the
    // alias of UBICAZIONIGIACENZE in each of them. Inside a subquery G means the inner table.
    const QString articolo = QStringLiteral("G.MAGAZZINO=:MAGAZZINO AND G.CODICEARTICOLO=:CODICE "
                                            "AND COALESCE(G.ESTENSIONECODICE,'')=:ESTENSIONE");
    ParametriSql par{{QStringLiteral("MAGAZZINO"), numeroMagazzino(Magazzino)},
                     {QStringLiteral("CODICE"), Codice},
                     {QStringLiteral("ESTENSIONE"), Estensione}};
    // The virtual row: the PROGMAG row of the opening, when the class of the
    // unlocated stock exists (codes compared as text).
    const QString daProgmag =
        QStringLiteral(" FROM PROGMAG P JOIN UBICAZIONICLASS1 C ON CAST(C.CODICE AS VARCHAR(255))=CAST(:CLASSE AS VARCHAR(255)) "
                       "WHERE P.MAGAZZINO=:MAGAZZINO AND P.IDAPERTURA=:APERTURA AND P.CODICE=:CODICE "
                       "AND COALESCE(P.ESTENSIONE,'')=:ESTENSIONE");
    // The stock not assigned to a location: the article's total less the sum over its locations.
    // With 20 in PROGMAG and locations holding 12 and 5 it is 3; with locations adding up to 23 it
    // is -3. Such a virtual row is still listed, because the filter on positive stock applies only
    // to the real rows.
    const QString nonUbicato =
        QStringLiteral("COALESCE(P.QUANTITAPRESENTE,0)-COALESCE((SELECT SUM(G.QUANTITAPRESENTE) FROM UBICAZIONIGIACENZE G WHERE ") +
        articolo + QStringLiteral("),0)");
    ParametriSql parVirtuale = par;
    // CLASSE and APERTURA occur only in the virtual part of the SQL, so they are added only along
    // with it. TAG is added later, as only the main query names it.
    if (VirtualeAbilitato) {
        parVirtuale.emplace_back(QStringLiteral("CLASSE"), ClassNonUbicato);
        parVirtuale.emplace_back(QStringLiteral("APERTURA"), numeroMagazzino(Apertura));
    }

    // The stock that decides the direction.
    double disponibile = 0;
    {
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        // Counts the existing locations that have a class other than the heavy one; a location
        // without a class is left out of this sum. RDB$DATABASE holds exactly one row, so the
        // statement returns one row with the subquery results as its fields.
        QString sql = QStringLiteral("SELECT (SELECT COALESCE(SUM(G.QUANTITAPRESENTE),0) FROM UBICAZIONIGIACENZE G WHERE ") +
                      articolo +
                      QStringLiteral(" AND COALESCE(G.QUANTITAPRESENTE,0)>0 AND EXISTS(SELECT 1 FROM UBICAZIONI U "
                                     "WHERE U.MAGAZZINO=G.MAGAZZINO AND U.CODICEUBICAZIONE=G.CODICEUBICAZIONE "
                                     "AND COALESCE(U.CLASSIFICAZIONE1,'')<>'' "
                                     "AND U.CLASSIFICAZIONE1<>CAST(:PESANTI AS VARCHAR(255))))");
        ParametriSql p = parVirtuale;
        p.emplace_back(QStringLiteral("PESANTI"), ClassUbicazioniPesanti);
        // The unlocated stock counts as available whatever its class. FIRST 1 is there because a
        // subquery used as a value may return no more than one row.
        if (VirtualeAbilitato)
            sql += QStringLiteral(", (SELECT FIRST 1 ") + nonUbicato + daProgmag + QStringLiteral(")");
        sql += QStringLiteral(" FROM RDB$DATABASE");
        ImpostaIstruzione(q, sql, p);
        q.open();
        disponibile = q.field(0)->asFloat();
        if (VirtualeAbilitato) disponibile += q.field(1)->asFloat();
    }
    // With 12 available, a need of 10 sorts DESC and a need of 15 sorts ASC. The tiny margin lets
    // a need equal to the stock count as fitting despite rounding in the sums.
    const QString verso = necessaria <= disponibile + 1e-9 ? QStringLiteral("DESC") : QStringLiteral("ASC");

    const QString peso = VirtualeAbilitato ? QStringLiteral("C.PESOPICKING,") : QString();
    // The join to UBICAZIONI drops stock rows whose location is not in that table, while the LEFT
    // JOIN keeps locations without a known class and sorts them with weight 0. PESOPICKING becomes
    // a visible column only when the virtual row is enabled.
    QString sql = QStringLiteral("SELECT G.CODICEUBICAZIONE,G.QUANTITAPRESENTE,G.QUANTITAIMPEGNATA,") + peso +
                  QStringLiteral("G.DATAULTIMOCARICO,G.DATAULTIMOSCARICO,C.DESCRIZIONE,0 AS VIRTUALE,"
                                 "COALESCE(C.PESOPICKING,0) AS ORD_PESO,COALESCE(G.QUANTITAPRESENTE,0) AS ORD_QTA "
                                 "FROM UBICAZIONIGIACENZE G JOIN UBICAZIONI U ON U.MAGAZZINO=G.MAGAZZINO "
                                 "AND U.CODICEUBICAZIONE=G.CODICEUBICAZIONE "
                                 "LEFT JOIN UBICAZIONICLASS1 C ON C.CODICE=U.CLASSIFICAZIONE1 WHERE ") +
                  articolo + QStringLiteral(" AND COALESCE(G.QUANTITAPRESENTE,0)>0");
    if (VirtualeAbilitato) {
        // A UNION matches columns by position, so this SELECT must give the same columns in the
        // same order as the first. The virtual row shows the tag followed by the article's own
        // UBICAZIONE, the unlocated stock, and the customer orders not already committed on
        // locations; the constant 1 fills VIRTUALE.
        sql += QStringLiteral(" UNION ALL SELECT CAST(CAST(:TAG AS VARCHAR(255)) || COALESCE(P.UBICAZIONE,'') AS VARCHAR(300)),") +
               nonUbicato +
               QStringLiteral(",COALESCE(P.ORDINICLI,0)-COALESCE((SELECT SUM(G.QUANTITAIMPEGNATA) FROM UBICAZIONIGIACENZE G WHERE ") +
               articolo +
               QStringLiteral("),0),COALESCE(C.PESOPICKING,0),P.ULTIMADATAACQUISTO,P.ULTIMADATAVENDITA,C.DESCRIZIONE,1,"
                              "COALESCE(C.PESOPICKING,0),") +
               nonUbicato + daProgmag;
        parVirtuale.emplace_back(QStringLiteral("TAG"), ctx->ValoreTabX(QStringLiteral("TagNonUbicato"), false));
    }
    // ORD_PESO is column 8, or 9 when PESOPICKING is put in as the fourth column, and ORD_QTA
    // comes right after it. The sort goes by position, so a column added or removed before them
    // means changing these numbers.
    const int colPeso = VirtualeAbilitato ? 9 : 8;
    sql += QStringLiteral(" ORDER BY %1 %2, %3 ASC").arg(colPeso).arg(verso).arg(colPeso + 1);
    ImpostaIstruzione(QueryUbicazioni, sql, parVirtuale);
    QueryUbicazioni.open();
}

// The document modes' memory table, in list order: the proposal shares
// the needed quantity out over the rows, the quantity taken comes from the
// pick text stored so far.
void TListaUbicazioniForm::copiaInTabella(const QString& testoPick)
{
    const bool op = operativa();
    // The field definitions are dropped first because they depend on the mode: the proposed and
    // taken quantities exist only in the operative one.
    TabUbicazioni.close();
    TabUbicazioni.clearFields();
    TabUbicazioni.addField(QStringLiteral("CODICEUBICAZIONE"), plat::FieldType::Text, kLunghezzaUbicazione);
    if (op) {
        TabUbicazioni.addField(kProposta, plat::FieldType::Double);
        TabUbicazioni.addField(kPrelevata, plat::FieldType::Double);
    }
    TabUbicazioni.addField(QStringLiteral("QUANTITAPRESENTE"), plat::FieldType::Double);
    TabUbicazioni.addField(QStringLiteral("QUANTITAIMPEGNATA"), plat::FieldType::Double);
    TabUbicazioni.addField(QStringLiteral("DATAULTIMOCARICO"), plat::FieldType::Date);
    TabUbicazioni.addField(QStringLiteral("DATAULTIMOSCARICO"), plat::FieldType::Date);
    TabUbicazioni.addField(QStringLiteral("CLASSIFICAZIONE"), plat::FieldType::Text, 30);
    TabUbicazioni.addField(QStringLiteral("VIRTUALE"), plat::FieldType::Integer);
    TabUbicazioni.open();

    // For a need of 12 and stocks of 4, 10 and 3 in list order, the proposals are 4, 8 and 0.
    // Since the sharing follows the list, the sort of apriListaGestita decides where the goods are
    // taken from. When the rows hold less than the need, the remainder is not proposed anywhere.
    double resto = QuantitaNecessaria;
    double totale = 0;
    TabUbicazioni.disableControls();
    for (QueryUbicazioni.first(); !QueryUbicazioni.eof(); QueryUbicazioni.next()) {
        auto q = [this](const char* c) -> plat::Field& { return QueryUbicazioni.fieldByName(QString::fromLatin1(c)); };
        // Cut to the table's width before the lookup, so that QuantitaPick is asked for the same
        // code that ButtonOKClick writes into a tag.
        const QString ubic = q("CODICEUBICAZIONE").asString().left(kLunghezzaUbicazione);
        const double presente = q("QUANTITAPRESENTE").asFloat();
        TabUbicazioni.append();
        TabUbicazioni.fieldByName(QStringLiteral("CODICEUBICAZIONE")).setValue(ubic);
        if (op) {
            // A row with no stock (only the virtual row can fall below
            // zero) gets no share: the proposals never exceed the stock and
            // never grow the remainder.
            double proposta = 0;
            if (presente > 0 && resto > 0) {
                proposta = presente < resto ? presente : resto;
                resto -= proposta;
            }
            TabUbicazioni.fieldByName(kProposta).setValue(proposta);
            TabUbicazioni.fieldByName(kPrelevata).setValue(QuantitaPick(testoPick, ubic.trimmed()));
        }
        TabUbicazioni.fieldByName(QStringLiteral("QUANTITAPRESENTE")).setValue(presente);
        TabUbicazioni.fieldByName(QStringLiteral("QUANTITAIMPEGNATA")).setValue(q("QUANTITAIMPEGNATA").asFloat());
        for (const char* d : {"DATAULTIMOCARICO", "DATAULTIMOSCARICO"})
            if (!q(d).isNull()) TabUbicazioni.fieldByName(QString::fromLatin1(d)).setValue(q(d).asDate());
        TabUbicazioni.fieldByName(QStringLiteral("CLASSIFICAZIONE")).setValue(q("DESCRIZIONE").asString().left(30));
        TabUbicazioni.fieldByName(QStringLiteral("VIRTUALE")).setValue(q("VIRTUALE").asInteger());
        TabUbicazioni.post();
        // A negative virtual row is included: 10 in the locations and -2 unlocated are shown as 8.
        totale += presente;
    }
    TabUbicazioni.enableControls();
    LabelQTAPresenteN->setText(plat::floatToStr(totale));
}

bool TListaUbicazioniForm::operativa() const { return Modalita == kOperativa; }

// Reads a number from the memory table without moving its cursor; rows count from 0. A missing
// column, a row out of range or a NULL gives 0, so callers also work in the modes that lack the
// quantity columns.
double TListaUbicazioniForm::valore(int riga, const char* campo) const
{
    const int c = TabUbicazioni.fieldIndex(QString::fromLatin1(campo));
    if (c < 0 || riga < 0 || riga >= TabUbicazioni.recordCount()) return 0;
    const QVariant v = TabUbicazioni.rowValue(riga, c);
    return v.isNull() ? 0 : v.toDouble();
}

// Writes one field and posts at once. An edit still pending is posted first, so that it is settled
// before the cursor moves to another row. Row and column are not checked here, so the caller must
// pass ones that exist.
void TListaUbicazioniForm::imposta(int riga, const char* campo, const QVariant& v)
{
    if (TabUbicazioni.isEditing()) TabUbicazioni.post();
    if (TabUbicazioni.recNo() != riga) TabUbicazioni.moveTo(riga);
    TabUbicazioni.edit();
    TabUbicazioni.fieldByName(QString::fromLatin1(campo)).setValue(v);
    TabUbicazioni.post();
}

// Follows the choice the constructors make for the grid: the query for the plain list, the memory
// table for the document modes.
plat::Dataset& TListaUbicazioniForm::SourceUbicazioni()
{
    if (Modalita.isEmpty()) return QueryUbicazioni;
    return TabUbicazioni;
}

// costruisci leaves this button hidden, so a caller that wants a location handed back has to call
// this before running the dialog.
void TListaUbicazioniForm::MostraRitorna()
{
    ButtonRitorna->setText(QStringLiteral("Ritorna Ubicazione"));
    ButtonRitorna->setFixedWidth(120);
    ButtonRitorna->show();
}

// Types "0" and "1" look in class RIASS or STK_PES for the first row with nothing taken, then fall
// back to the last row of that class, then to the last row of the list. Type "2" does the same
// over all classes, and another type goes to the first row. If rows 0 and 1 are RIASS with 5 and 0
// taken, type "0" stops on row 1; once both have a quantity it still stops on row 1, the last of
// the class.
void TListaUbicazioniForm::Posiziona(const QString& tipo)
{
    const int n = TabUbicazioni.active() ? TabUbicazioni.recordCount() : 0;
    if (n == 0) return;
    const int cClasse = TabUbicazioni.fieldIndex(QStringLiteral("CLASSIFICAZIONE"));
    // Rounded first, so 0.4 counts as nothing taken. In the modes without this column valore gives
    // 0, and each row counts as empty.
    auto vuota = [&](int r) { return intero(valore(r, "QTA PRELEVATA")) == 0; };
    int riga = 0;
    if (tipo == QStringLiteral("0") || tipo == QStringLiteral("1")) {
        const QString classe = tipo == QStringLiteral("0") ? QStringLiteral("RIASS") : QStringLiteral("STK_PES");
        int prima = -1, ultima = -1;
        for (int r = 0; r < n; ++r) {
            if (TabUbicazioni.rowValue(r, cClasse).toString() != classe) continue;
            ultima = r;
            if (prima < 0 && vuota(r)) prima = r;
        }
        riga = prima >= 0 ? prima : ultima >= 0 ? ultima : n - 1;
    } else if (tipo == QStringLiteral("2")) {
        riga = n - 1;
        for (int r = 0; r < n; ++r)
            if (vuota(r)) {
                riga = r;
                break;
            }
    }
    TabUbicazioni.moveTo(riga);
}

void TListaUbicazioniForm::EditContaPezziInvio()
{
    const QString testo = EditContaPezzi->text();
    if (testo.isEmpty()) return;
    // Either code identifies the article. Empty input has already returned above, so it can never
    // match an empty Codice3.
    if (testo != Codice && testo != Codice3) {
        avviso(QStringLiteral("Questo non è l'articolo \"") + Codice + QLatin1Char('"'));
        EditContaPezzi->clear();
        return;
    }
    if (operativa() && !TabUbicazioni.isEmpty()) {
        if (TabUbicazioni.isEditing()) TabUbicazioni.post();
        const int r = TabUbicazioni.recNo();
        const double preso = valore(r, "QTA PRELEVATA");
        // Compared as whole numbers: with 3 proposed, a taken quantity of 2 becomes 3 and the next
        // piece is refused.
        if (intero(preso) < intero(valore(r, "QTA PICK PROPOSTA")))
            imposta(r, "QTA PRELEVATA", preso + 1);
        else
            avviso(QStringLiteral("È stata raggiunta la qt.à pick proposta"));
    }
    EditContaPezzi->clear();
}

void TListaUbicazioniForm::ButtonAssegnaQPropostaClick()
{
    if (!operativa() || TabUbicazioni.isEmpty()) return;
    if (TabUbicazioni.isEditing()) TabUbicazioni.post();
    const int r = TabUbicazioni.recNo();
    // Only a row with nothing taken is filled, so a quantity already counted or typed is not
    // overwritten. The proposal goes in as a whole number: 7.4 becomes 7.
    if (intero(valore(r, "QTA PRELEVATA")) != 0) {
        avviso(QStringLiteral("Attenzione è già stata assegnata una quantità a questo articolo"));
        return;
    }
    imposta(r, "QTA PRELEVATA", double(intero(valore(r, "QTA PICK PROPOSTA"))));
}

// Takes the text typed into the grid and returns whether it was stored. Empty text means 0. Text
// that is not a finite number, a negative value or one above the row's stock is refused with a
// message and leaves the row as it was. With 5 in the location, 5 is accepted and 5.5 refused; the
// margin of 1e-9 only absorbs rounding.
bool TListaUbicazioniForm::ImpostaQuantitaPrelevata(int riga, const QString& testo)
{
    if (!operativa() || riga < 0 || riga >= TabUbicazioni.recordCount()) return false;
    double v = 0;
    const QString t = testo.trimmed();
    if (t.isEmpty()) {
        v = 0;
    } else if (!plat::strToFloat(t, v) || !std::isfinite(v)) {
        avviso(QStringLiteral("Attenzione: la colonna QTA PRELEVATA accetta solo numeri (\"") + t +
               QStringLiteral("\" non è un numero)"));
        return false;
    }
    if (v < 0) {
        avviso(QStringLiteral("Attenzione: la quantità prelevata non può essere negativa"));
        return false;
    }
    const double presente = valore(riga, "QUANTITAPRESENTE");
    if (v > presente + 1e-9) {
        const int c = TabUbicazioni.fieldIndex(QStringLiteral("CODICEUBICAZIONE"));
        avviso(QStringLiteral("Attenzione: la quantità prelevata (") + plat::floatToStr(v) +
               QStringLiteral(") supera la quantità presente nell'ubicazione ") +
               TabUbicazioni.rowValue(riga, c).toString().trimmed() + QStringLiteral(" (") + plat::floatToStr(presente) +
               QStringLiteral("): la quantità non è stata cambiata"));
        return false;
    }
    imposta(riga, "QTA PRELEVATA", v);
    return true;
}

void TListaUbicazioniForm::ButtonOKClick()
{
    if (!operativa()) return;
    if (TabUbicazioni.isEditing()) TabUbicazioni.post();
    const int n = TabUbicazioni.recordCount();
    double proposte = 0, prelevate = 0;
    for (int r = 0; r < n; ++r) {
        proposte += valore(r, "QTA PICK PROPOSTA");
        prelevate += valore(r, "QTA PRELEVATA");
    }
    // A difference is reported but does not keep the window open: the tags are still built and the
    // dialog still ends with OK. The margin ignores tiny rounding differences between the two
    // sums.
    if (std::fabs(proposte - prelevate) > 1e-9)
        errore(QStringLiteral("Attenzione: la quantità totale proposta (") + plat::floatToStr(proposte) +
               QStringLiteral(") è diversa dalla quantità totale prelevata (") + plat::floatToStr(prelevate) +
               QStringLiteral(")"));
    TestoPick.clear();
    double totale = 0;
    const int c = TabUbicazioni.fieldIndex(QStringLiteral("CODICEUBICAZIONE"));
    for (int r = 0; r < n; ++r) {
        const double preso = valore(r, "QTA PRELEVATA");
        // Rounding only decides whether a row counts; tag and total use the unrounded value. So
        // 0.4 is left out of both, while 2.5 is written as it is. With 4 taken from A1 and 8 from
        // B2, TestoPick holds two tags and TotalePrelevato is 12.
        if (intero(preso) <= 0) continue;
        totale += preso;
        TestoPick += TagPick(TabUbicazioni.rowValue(r, c).toString(), preso);
    }
    TotalePrelevato = plat::floatToStr(totale);
    setModalResult(plat::mrOk);
}

void TListaUbicazioniForm::ButtonRitornaClick()
{
    // An empty list has no row to hand back, so the window stays open. Otherwise it ends with OK
    // and the choice is the dataset's current row; no pick text is built on this path.
    if (SourceUbicazioni().isEmpty()) {
        avviso(QStringLiteral("Selezionare un'ubicazione"));
        return;
    }
    if (TabUbicazioni.isEditing()) TabUbicazioni.post();
    setModalResult(plat::mrOk);
}

// ---------------------------------------------------------------- location choice

TUbicazioneMagForm::TUbicazioneMagForm(QWidget* owner, TDataModuleWarf* modulo) : plat::Dialog(owner), dm_(modulo)
{
    setObjectName(QStringLiteral("UbicazioneMagForm"));
    setCaption(QStringLiteral("Modifica ubicazione"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The module may be null. The icon, the search and the existence check are then skipped, and
    // OK accepts whatever was typed.
    if (dm_) setIconFile(dm_->Contesto()->CartellaProgramma + QStringLiteral("Grafica/VELMOMAG.ICO"));
    auto* l = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    ButtonUbicazione = new QPushButton(QStringLiteral("&Ubicazione"), this);
    ButtonUbicazione->setAutoDefault(false);
    EditUbicazione = new QLineEdit(this);
    EditUbicazione->setObjectName(QStringLiteral("EditUbicazione"));
    // PROGMAG.UBICAZIONE, where the caller stores it.
    EditUbicazione->setMaxLength(12);
    g->addWidget(ButtonUbicazione, 0, 0);
    g->addWidget(EditUbicazione, 0, 1);
    l->addLayout(g);
    l->addLayout(plat::RigaConfermaAnnulla(this, ButtonOk, ButtonCancel));
    // OK runs a handler here and has no fixed modal result, because ButtonOkClick may refuse the
    // text and keep the dialog open.
    connect(ButtonOk, &QPushButton::clicked, this, [this] { plat::runGuarded([&] { ButtonOkClick(); }); });
    connect(ButtonUbicazione, &QPushButton::clicked, this, [this] { plat::runGuarded([&] { ButtonUbicazioneClick(); }); });
    // The dialog opens ready for typing: Enter then confirms the text.
    EditUbicazione->setFocus();
}

void TUbicazioneMagForm::ButtonUbicazioneClick()
{
    if (dm_) {
        const QString scelta = RicercaUbicazioneArticoli(dm_, EditUbicazione->text());
        // An empty answer from the search leaves the typed text alone.
        if (!scelta.isEmpty()) EditUbicazione->setText(scelta);
    }
    EditUbicazione->setFocus();
}

void TUbicazioneMagForm::ButtonOkClick()
{
    const QString ubic = EditUbicazione->text();
    // Empty text passes without a check, so the dialog can also return no location. With location
    // management off, any text passes.
    if (!ubic.isEmpty() && dm_ && GestioneUbicazioniAttiva(dm_->Contesto())) {
        TTabXForm* ctx = dm_->Contesto();
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ctx->IBTransaction1.startIfNeeded();
        ImpostaIstruzione(q, QStringLiteral("SELECT COUNT(*) FROM UBICAZIONI WHERE CODICEUBICAZIONE=CAST(:UBICAZIONE AS VARCHAR(255)) "
                                            "AND MAGAZZINO=:MAGAZZINO"),
                          {{QStringLiteral("UBICAZIONE"), ubic}, {QStringLiteral("MAGAZZINO"), numeroMagazzino(dm_->MagazzinoCorrente)}});
        q.open();
        // The location must exist in the current warehouse; the same code in another one does not
        // count. If the current warehouse is not a number, the parameter is NULL, the count is 0
        // and the text is refused.
        if (q.eof() || q.field(0)->asInt64() == 0) {
            avviso(QStringLiteral("Attenzione: hai inserito un ubicazione non esistente!"));
            EditUbicazione->setFocus();
            return;
        }
    }
    setModalResult(plat::mrOk);
}

} // namespace warf
