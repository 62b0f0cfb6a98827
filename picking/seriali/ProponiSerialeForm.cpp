#include "picking/seriali/ProponiSerialeForm.h"

#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>
#include <map>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/grid/ZynGrid.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

using plat::FieldType;

// ---------------------------------------------------------------- selection

int TPropSerSelezione::indice(qint64 chiave) const { return chiavi_.indexOf(QString::number(chiave)); }

void TPropSerSelezione::Aggiungi(qint64 chiave, const QString& seriale, double quantita)
{
    chiavi_ << QString::number(chiave);
    seriali_ << seriale;
    quantita_ << QString::number(quantita, 'g', 17);
}

bool TPropSerSelezione::Rimuovi(qint64 chiave)
{
    const int i = indice(chiave);
    if (i < 0) return false;
    chiavi_.removeAt(i);
    seriali_.removeAt(i);
    quantita_.removeAt(i);
    return true;
}

bool TPropSerSelezione::Contiene(qint64 chiave) const { return indice(chiave) >= 0; }

void TPropSerSelezione::Inverti(qint64 chiave, const QString& seriale, double quantita)
{
    if (!Rimuovi(chiave)) Aggiungi(chiave, seriale, quantita);
}

double TPropSerSelezione::QuantitaTotale() const
{
    double t = 0;
    for (int i = 0; i < NumeroSelezionati(); ++i) t += GetQuantita(i);
    return t;
}

void TPropSerSelezione::SerialiSelezionati(TPropSerSerialiSel& risultato) const
{
    risultato.clear();
    for (int i = 0; i < NumeroSelezionati(); ++i) {
        auto it = std::find_if(risultato.begin(), risultato.end(),
                               [&](const TPropSerSerialeSel& s) { return s.Seriale == seriali_[i]; });
        if (it != risultato.end())
            it->Quantita += GetQuantita(i);
        else
            risultato.push_back({seriali_[i], GetQuantita(i)});
    }
}

TGiacenzeSeriale CalcolaGiacenzeSeriale(const std::vector<std::pair<QDate, double>>& movimenti, const QDate& data)
{
    TGiacenzeSeriale g;
    double saldo = 0;
    for (const auto& [giorno, quantita] : movimenti) {
        saldo += quantita;
        if (giorno <= data) {
            g.AllaData = saldo;
            g.MinSucc = saldo;
        } else if (saldo < g.MinSucc) {
            g.MinSucc = saldo;
        }
    }
    g.Corrente = saldo;
    return g;
}

// ---------------------------------------------------------------- window

namespace {

// The candidate loads: the load movements of the article in the
// warehouse from the start date to the note's date, one per causal, day,
// serial and document.
const char* const kCandidati =
    "FROM MOVMAG A JOIN CAUMAG1 B ON A.CAUSALE = B.CODICE WHERE A.MAGAZZINO = :MAGAZZINO AND A.DATA >= :INIZIO "
    "AND A.DATA <= :DATA AND B.MOVIMENTAQPRESENTE = 1 AND A.CODICEARTICOLO = :ARTICOLO";

// The quantities are sums of decimals: a total that differs from the
// request only in the last bits of a double covers it.
bool sottoRichiesta(double totale, double richiesta) { return totale < richiesta - 1e-9; }

} // namespace

QDate TProponiSerialeForm::DataInizio()
{
    QDate d;
    plat::strToDate(QStringLiteral("01/01/2020"), d);
    return d;
}

TProponiSerialeForm::TProponiSerialeForm(QWidget* owner, TDataModuleLert& dm, const QString& codiceArticolo,
                                         qint64 idDDT, double quantita)
    : plat::Dialog(owner), DM(dm), CodiceArticolo(codiceArticolo), IdDDT(idDDT), QuantitaRichiesta(quantita)
{
    setObjectName(QStringLiteral("ProponiSerialeForm"));
    TTabXForm* ctx = DM.Contesto();
    setCaption(QStringLiteral("Proponi seriale - Utente: ") + ctx->NomeUtente + QStringLiteral(" - Ditta: ") + ctx->Ditta);
    const QString icona = plat::programFolder() + QStringLiteral("Grafica/VELMODOC.ICO");
    if (QFile::exists(icona)) setIconFile(icona);
    Selezione = new TPropSerSelezione(this);

    auto* testa = new QGridLayout;
    auto campo = [&](const QString& titolo, const char* nome, int col) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::ClickFocus);
        testa->addWidget(new QLabel(titolo, this), 0, col);
        testa->addWidget(e, 1, col);
        return e;
    };
    EditArticolo = campo(QStringLiteral("Articolo"), "EditArticolo", 0);
    EditMagazzino = campo(QStringLiteral("Magazzino"), "EditMagazzino", 1);
    EditDataDoc = campo(QStringLiteral("Data rif."), "EditDataDoc", 2);
    EditQuantita = campo(QStringLiteral("Quantità"), "EditQuantita", 3);
    testa->setColumnStretch(0, 2);

    TabStorico1.addField(QStringLiteral("CAUSALE"), FieldType::Text, 3);
    TabStorico1.addField(QStringLiteral("DATA"), FieldType::Date);
    TabStorico1.addField(QStringLiteral("NUMEROSERIALE"), FieldType::Text, 40);
    TabStorico1.addField(QStringLiteral("QUANTITA"), FieldType::Numeric, 15, 2);
    TabStorico1.addField(QStringLiteral("GIACENZA_ALLA_DATA"), FieldType::Numeric, 15, 2);
    TabStorico1.addField(QStringLiteral("GIACENZA_MIN_SUCC"), FieldType::Numeric, 15, 2);
    TabStorico1.addField(QStringLiteral("GIACENZA_CORRENTE"), FieldType::Numeric, 15, 2);
    TabStorico1.addField(QStringLiteral("NOMEOPERAZIONE"), FieldType::Text, 30);
    TabStorico1.addField(QStringLiteral("RIFLINEADOC"), FieldType::Text, 8);
    TabStorico1.addField(QStringLiteral("RIFDATADOC"), FieldType::Date);
    TabStorico1.addField(QStringLiteral("RIFNUMDOC"), FieldType::Text, 20);
    TabStorico1.addField(QStringLiteral("N_MOV"), FieldType::Integer);
    TabStorico1.addField(QStringLiteral("ID"), FieldType::Integer);
    TabStorico1.open();

    auto griglia = [&](const char* nome) {
        auto* g = new TZynGrid(this);
        g->setObjectName(QString::fromLatin1(nome));
        g->CodiceProgetto = DM.CodiceProgetto;
        g->Utente = ctx->NumUtente;
        g->TabellaPiccola = true;
        g->Ditta = ctx->Ditta;
        g->AbilitaRicerca = false;
        return g;
    };
    GridStorico1 = griglia("GridStorico1");
    GridStorico3 = griglia("GridStorico3");
    // Chosen loads stand on the desktop colour, the others on the window's.
    GridStorico1->OnColoreCella = [this](const QModelIndex& i) {
        const QVariant id = TabStorico1.rowValue(i.row(), TabStorico1.fieldIndex(QStringLiteral("ID")));
        return ColoreDaValore(Selezione->Contiene(id.toLongLong()) ? clSfondoSistema : clFinestra);
    };
    GridStorico1->installEventFilter(this);
    GridStorico1->viewport()->installEventFilter(this);

    TransactionStorico3.setDatabase(&ctx->IBDatabase1);
    QueryStorico3.setDatabase(&ctx->IBDatabase1);
    QueryStorico3.setTransaction(&TransactionStorico3);

    auto* divisore = new QSplitter(Qt::Vertical, this);
    auto pannello = [&](const QString& titolo, QWidget* g) {
        auto* w = new QWidget(divisore);
        auto* l = new QVBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new QLabel(titolo, w));
        l->addWidget(g, 1);
        divisore->addWidget(w);
    };
    pannello(QStringLiteral("Storico 1"), GridStorico1);
    pannello(QStringLiteral("Storico 3"), GridStorico3);
    divisore->setStretchFactor(0, 3);
    divisore->setStretchFactor(1, 1);

    ButtonApplica = new QPushButton(QStringLiteral("&Applica seriali a documento"), this);
    ButtonApplica->setObjectName(QStringLiteral("ButtonApplica"));
    ButtonApplica->setDefault(true);
    ButtonAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    ButtonAnnulla->setObjectName(QStringLiteral("ButtonAnnulla"));
    setButtonModalResult(ButtonAnnulla, plat::mrCancel);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(new QLabel(QStringLiteral("F3 o doppio clic: seleziona o deseleziona il carico"), this));
    pulsanti->addStretch();
    pulsanti->addWidget(ButtonApplica);
    pulsanti->addWidget(ButtonAnnulla);

    auto* l = new QVBoxLayout(this);
    l->addLayout(testa);
    l->addWidget(divisore, 1);
    l->addLayout(pulsanti);
    resize(1100, 620);

    connect(ButtonApplica, &QPushButton::clicked, this, [this] { plat::runGuarded([this] { ButtonApplicaClick(); }, this); });

    EditArticolo->setText(CodiceArticolo);
    EditQuantita->setText(plat::floatToStr(QuantitaRichiesta));
    plat::runGuarded(
        [this, ctx] {
            plat::Transaction tr(&ctx->IBDatabase1);
            tr.start();
            leggiDocumento(tr);
            caricaCandidati(tr);
            tr.commit();
            apriStorico3();
        },
        this);
    GridStorico1->SetSorgenteDati(&TabStorico1);
    const std::pair<const char*, const char*> titoli[] = {
        {"CAUSALE", "Causale"},          {"DATA", "Data"},
        {"NUMEROSERIALE", "Seriale"},    {"QUANTITA", "Quantità"},
        {"GIACENZA_ALLA_DATA", "Giac. alla data"}, {"GIACENZA_MIN_SUCC", "Giac. min. succ."},
        {"GIACENZA_CORRENTE", "Giac. attuale"},    {"NOMEOPERAZIONE", "Operazione"},
        {"RIFLINEADOC", "Linea doc."},   {"RIFDATADOC", "Data doc."},
        {"RIFNUMDOC", "Num. doc."},      {"N_MOV", "N. mov."}};
    for (const auto& [nome, titolo] : titoli)
        TabStorico1.fieldByName(QString::fromLatin1(nome)).displayLabel = QString::fromUtf8(titolo);
    GridStorico1->ImpostaColonnaVisibile(TabStorico1.fieldIndex(QStringLiteral("ID")), false);
    TabStorico1.first();
    preseleziona();
    GridStorico1->setFocus();
}

TProponiSerialeForm::~TProponiSerialeForm()
{
    GridStorico1->removeEventFilter(this);
    GridStorico1->viewport()->removeEventFilter(this);
    GridStorico1->OnColoreCella = nullptr;
    GridStorico1->SetSorgenteDati(nullptr);
    GridStorico3->SetSorgenteDati(nullptr);
    QueryStorico3.close();
    if (TransactionStorico3.inTransaction()) TransactionStorico3.rollback();
}

void TProponiSerialeForm::leggiDocumento(plat::Transaction& tr)
{
    plat::Statement s(&DM.Contesto()->IBDatabase1, &tr);
    ImpostaIstruzione(s,
                      QStringLiteral("SELECT A.DATADOCUMENTO, B.MAGAZZINOCOLLEGATO, A.SCARICATO FROM DDT A "
                                     "LEFT JOIN LINEE B ON A.LINEA = B.NOME WHERE A.ID = :ID"),
                      {{QStringLiteral("ID"), IdDDT}});
    s.execQuery();
    if (!s.eof()) {
        DataDocumento = s.field(0).asDate();
        Magazzino = s.field(1).asString().trimmed();
        DocumentoScaricato = !s.field(2).isNull() && s.field(2).asFloat() > 0;
    }
    s.close();
    if (Magazzino.isEmpty() && DM.ModuloMagazzino) Magazzino = DM.ModuloMagazzino->MagazzinoCorrente;
    EditMagazzino->setText(Magazzino);
    EditDataDoc->setText(DataDocumento.isValid() ? plat::dateToStr(DataDocumento) : QString());
}

void TProponiSerialeForm::caricaCandidati(plat::Transaction& tr)
{
    TabStorico1.emptyTable();
    if (!DataDocumento.isValid() || Magazzino.isEmpty()) return;
    const ParametriSql p{{QStringLiteral("MAGAZZINO"), Magazzino},
                         {QStringLiteral("INIZIO"), DataInizio()},
                         {QStringLiteral("DATA"), DataDocumento},
                         {QStringLiteral("ARTICOLO"), CodiceArticolo}};
    plat::Statement s(&DM.Contesto()->IBDatabase1, &tr);

    // The balances of every candidate serial in one statement: the signed
    // movements of the warehouse summed per serial and day.
    std::map<QString, std::vector<std::pair<QDate, double>>> movimenti;
    ImpostaIstruzione(s,
                      QStringLiteral("SELECT M.NUMEROSERIALE, M.DATA, CAST(SUM(M.QUANTITA * C.MOVIMENTAQPRESENTE) AS "
                                     "DECIMAL(15,2)) FROM (SELECT DISTINCT A.NUMEROSERIALE ") +
                          QLatin1String(kCandidati) +
                          QStringLiteral(") S JOIN MOVMAG M ON M.NUMEROSERIALE = S.NUMEROSERIALE JOIN CAUMAG1 C ON "
                                         "M.CAUSALE = C.CODICE WHERE M.MAGAZZINO = :MAGAZZINO "
                                         "GROUP BY M.NUMEROSERIALE, M.DATA ORDER BY M.NUMEROSERIALE, M.DATA"),
                      p);
    for (s.execQuery(); !s.eof(); s.next())
        movimenti[s.field(0).asString()].push_back({s.field(1).asDate(), s.field(2).isNull() ? 0.0 : s.field(2).asFloat()});
    s.close();
    std::map<QString, TGiacenzeSeriale> giacenze;
    for (const auto& [seriale, righe] : movimenti) giacenze[seriale] = CalcolaGiacenzeSeriale(righe, DataDocumento);

    ImpostaIstruzione(s,
                      QStringLiteral("SELECT A.CAUSALE, A.DATA, A.NUMEROSERIALE, A.NOMEOPERAZIONE, A.RIFLINEADOC, "
                                     "A.RIFDATADOC, A.RIFNUMDOC, SUM(A.QUANTITA) AS QUANTITA, COUNT(*) AS N_MOV, "
                                     "MAX(A.ID) AS ID ") +
                          QLatin1String(kCandidati) +
                          QStringLiteral(" GROUP BY A.CAUSALE, A.DATA, A.NUMEROSERIALE, A.NOMEOPERAZIONE, A.RIFLINEADOC, "
                                         "A.RIFDATADOC, A.RIFNUMDOC ORDER BY A.DATA, 10"),
                      p);
    for (s.execQuery(); !s.eof(); s.next()) {
        if (s.field(2).isNull()) continue;
        const auto g = giacenze.find(s.field(2).asString());
        if (g == giacenze.end() || !g->second.Disponibile()) continue;
        TabStorico1.append();
        auto metti = [&](const char* nome, const QVariant& v) { TabStorico1.fieldByName(QString::fromLatin1(nome)).setValue(v); };
        const char* colonne[] = {"CAUSALE", "DATA", "NUMEROSERIALE", "NOMEOPERAZIONE", "RIFLINEADOC", "RIFDATADOC",
                                 "RIFNUMDOC", "QUANTITA", "N_MOV", "ID"};
        for (int i = 0; i < 10; ++i) metti(colonne[i], s.field(i).isNull() ? QVariant() : s.field(i).v);
        metti("GIACENZA_ALLA_DATA", g->second.AllaData);
        metti("GIACENZA_MIN_SUCC", g->second.MinSucc);
        metti("GIACENZA_CORRENTE", g->second.Corrente);
        TabStorico1.post();
    }
    s.close();
}

void TProponiSerialeForm::apriStorico3()
{
    QueryStorico3.close();
    if (TransactionStorico3.inTransaction()) TransactionStorico3.rollback();
    TransactionStorico3.start();
    ImpostaIstruzione(QueryStorico3,
                      QStringLiteral("SELECT A.ID, B.QUANTITAINCIFRE, A.LINEA, A.DATADOCUMENTO, A.NDOCUMENTO FROM DDT A "
                                     "JOIN RIGHEDDT B ON A.ID = B.CODICEDOCUMENTO WHERE A.DATADOCUMENTO > :INIZIO AND "
                                     "A.DATADOCUMENTO < :DATA AND B.CODICEARTICOLO = :ARTICOLO AND B.SERIALE IS NULL "
                                     "ORDER BY A.DATADOCUMENTO, A.NDOCUMENTO"),
                      {{QStringLiteral("INIZIO"), DataInizio()},
                       {QStringLiteral("DATA"), DataDocumento.isValid() ? QVariant(DataDocumento) : QVariant(DataInizio())},
                       {QStringLiteral("ARTICOLO"), CodiceArticolo}});
    QueryStorico3.open();
    const std::pair<const char*, const char*> titoli[] = {{"ID", "ID"},
                                                          {"QUANTITAINCIFRE", "Quantità"},
                                                          {"LINEA", "Linea"},
                                                          {"DATADOCUMENTO", "Data doc."},
                                                          {"NDOCUMENTO", "Num. doc."}};
    for (const auto& [nome, titolo] : titoli)
        QueryStorico3.fieldByName(QString::fromLatin1(nome)).displayLabel = QString::fromUtf8(titolo);
    GridStorico3->SetSorgenteDati(&QueryStorico3);
}

void TProponiSerialeForm::preseleziona()
{
    const int id = TabStorico1.fieldIndex(QStringLiteral("ID"));
    const int ser = TabStorico1.fieldIndex(QStringLiteral("NUMEROSERIALE"));
    const int data = TabStorico1.fieldIndex(QStringLiteral("GIACENZA_ALLA_DATA"));
    const int min = TabStorico1.fieldIndex(QStringLiteral("GIACENZA_MIN_SUCC"));
    for (int r = 0; r < TabStorico1.recordCount() && sottoRichiesta(Selezione->QuantitaTotale(), QuantitaRichiesta); ++r)
        Selezione->Aggiungi(TabStorico1.rowValue(r, id).toLongLong(), TabStorico1.rowValue(r, ser).toString(),
                            std::min(TabStorico1.rowValue(r, data).toDouble(), TabStorico1.rowValue(r, min).toDouble()));
    GridStorico1->viewport()->update();
}

void TProponiSerialeForm::InvertiSelezioneCorrente()
{
    if (!TabStorico1.active() || TabStorico1.isEmpty()) return;
    const double quantita = std::min(TabStorico1.fieldByName(QStringLiteral("GIACENZA_ALLA_DATA")).asFloat(),
                                     TabStorico1.fieldByName(QStringLiteral("GIACENZA_MIN_SUCC")).asFloat());
    Selezione->Inverti(TabStorico1.fieldByName(QStringLiteral("ID")).asInt64(),
                       TabStorico1.fieldByName(QStringLiteral("NUMEROSERIALE")).asString(), quantita);
    GridStorico1->viewport()->update();
}

bool TProponiSerialeForm::eventFilter(QObject* o, QEvent* e)
{
    if (o == GridStorico1 && e->type() == QEvent::KeyRelease &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_F3 && !static_cast<QKeyEvent*>(e)->isAutoRepeat()) {
        plat::runGuarded([this] { InvertiSelezioneCorrente(); }, this);
        return true;
    }
    if (o == GridStorico1->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        // The double click acts as the key does, on the row it lands on.
        const QModelIndex i = GridStorico1->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint());
        if (i.isValid()) GridStorico1->setCurrentIndex(i);
        plat::runGuarded([this] { InvertiSelezioneCorrente(); }, this);
        return true;
    }
    return plat::Dialog::eventFilter(o, e);
}

void TProponiSerialeForm::ButtonApplicaClick()
{
    if (DocumentoScaricato) {
        plat::messageDlg(QStringLiteral("Documento già scaricato"), plat::MsgType::Warning, plat::mbOK);
        return;
    }
    if (sottoRichiesta(Selezione->QuantitaTotale(), QuantitaRichiesta)) {
        plat::messageDlg(QStringLiteral("La selezione effettuata non soddisfa la quantità richiesta"),
                         plat::MsgType::Warning, plat::mbOK);
        return;
    }
    setModalResult(plat::mrOk);
    close();
}

} // namespace warf
