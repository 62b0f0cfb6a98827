/*
 * The dialog proposes the serials a transport note takes for one article, from the loads of that
 * article in the note's warehouse. The constructor does the whole reading: the note, the candidate
 * loads with their serials' balances, then earlier notes' rows without a serial; last it
 * preselects loads in day order until the requested quantity is covered. From then on F3 and the
 * double click change the choice, kept in Selezione under the ID of each load's last movement.
 * Applying checks the choice and closes with mrOk; nothing is written to the database here.
 */
#include "picking/seriali/ProponiSerialeForm.h"

#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>
#include <map>
#include <string>
#include <tuple>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/grid/ZynGrid.h"
#include "platform/data/Decimal.h"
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

// A key already held is not looked for: adding it again would make a second entry that counts in
// the total too. Inverti avoids this by trying Rimuovi first, preseleziona by starting from an
// empty selection and passing over the rows once.
void TPropSerSelezione::Aggiungi(qint64 chiave, const QString& seriale, double quantita)
{
    chiavi_ << QString::number(chiave);
    seriali_ << seriale;
    // Seventeen significant digits are enough for a double to come back from its text unchanged.
    quantita_ << QString::number(quantita, 'g', 17);
}

// The three lists are parallel: entry i of each describes the same load, so they must be shortened
// at the same index. A key not held changes nothing and gives false.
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

// The result of the removal is the test: false means the load was not chosen, so it is added now.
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

// One entry per serial, in the order the serials were first chosen, however many loads of it are
// selected. Loads of S1 for 2, S2 for 1 and S1 for 3 give S1 with 5 and S2 with 1.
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

// A running balance over movements that must come in ascending day order. For a date of 10 March
// and +5 on the 1st, -2 on the 8th, -2 on the 12th, +4 on the 15th, the balances are 5, 3, 1, 5:
// AllaData is 3, MinSucc 1, Corrente 5. With no movement up to the date, AllaData and the starting
// MinSucc keep the initial values of the structure.
TGiacenzeSeriale CalcolaGiacenzeSeriale(const std::vector<std::pair<QDate, double>>& movimenti, const QDate& data)
{
    TGiacenzeSeriale g;
    double saldo = 0;
    for (const auto& [giorno, quantita] : movimenti) {
        saldo += quantita;
        if (giorno <= data) {
            g.AllaData = saldo;
            // The minimum starts again from the balance at each day up to the date, so a dip
            // before the date does not count: +5, -5, +2 leaves 2 here, not 0.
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
    "FROM MOVMAG A JOIN CAUMAG1 B ON A.CAUSALE = B.CODICE || '' WHERE A.MAGAZZINO = :MAGAZZINO AND A.DATA >= :INIZIO "
    "AND A.DATA <= :DATA AND B.MOVIMENTAQPRESENTE = 1 AND A.CODICEARTICOLO = :ARTICOLO";

// The quantities are sums of decimals: a total that differs from the
// request only in the last bits of a double covers it.
bool sottoRichiesta(double totale, double richiesta) { return totale < richiesta - 1e-9; }

} // namespace

// Lower bound of both searches: the candidate loads include this day, the earlier notes of
// "Storico 3" start after it. Day and month are both 01, so the text reads the same in either
// order.
QDate TProponiSerialeForm::DataInizio()
{
    QDate d;
    plat::strToDate(QStringLiteral("01/01/2020"), d);
    return d;
}

// The order of the steps matters: the fields are defined before the table opens, the selection
// exists before the grid can ask for its colours, and the preselection comes after the candidates
// are loaded.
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
        // Tab passes over these read-only fields, while a click still lets their text be selected
        // and copied.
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

    // An in-memory table filled by caricaCandidati, which finds the columns by these names. The
    // three GIACENZA fields belong to the serial, the others to the single load.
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
        // Asked while painting, so a change of the selection shows only after a repaint: the
        // methods that change it call update() on the viewport for this.
        const QVariant id = TabStorico1.rowValue(i.row(), TabStorico1.fieldIndex(QStringLiteral("ID")));
        return ColoreDaValore(Selezione->Contiene(id.toLongLong()) ? clSfondoSistema : clFinestra);
    };
    // Two filters, because Qt delivers the keys to the grid itself but the mouse events of a
    // scrolling view to its viewport.
    GridStorico1->installEventFilter(this);
    GridStorico1->viewport()->installEventFilter(this);

    // "Storico 3" has a transaction of its own, since its query stays open behind the grid after
    // the one used for the first two reads is committed.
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
            // One transaction for both reads, in this order: the candidates need the date and the
            // warehouse that leggiDocumento finds. apriStorico3 needs the date too.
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
    // Hidden but still needed: the ID is the key by which the colours and the selection know a
    // load.
    GridStorico1->ImpostaColonnaVisibile(TabStorico1.fieldIndex(QStringLiteral("ID")), false);
    TabStorico1.first();
    preseleziona();
    GridStorico1->setFocus();
}

// The table and the query are members, gone before the base class deletes the child grids, so the
// grids are detached from them first. The colour hook and the event filter go too, as they reach
// into this object. The query is closed before its transaction ends; a rollback loses nothing, as
// it only reads.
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

// The LEFT JOIN keeps a note whose line is not in LINEE, with a null warehouse. When the note is
// not found the fields keep their earlier values, and without a valid date no candidate is listed.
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
        // A null SCARICATO counts as not unloaded, and so does zero; ButtonApplicaClick refuses
        // the note when this is true.
        DocumentoScaricato = !s.field(2).isNull() && s.field(2).asFloat() > 0;
    }
    s.close();
    // The line's own warehouse wins; the current one is used only when the line names none.
    if (Magazzino.isEmpty() && DM.ModuloMagazzino) Magazzino = DM.ModuloMagazzino->MagazzinoCorrente;
    EditMagazzino->setText(Magazzino);
    EditDataDoc->setText(DataDocumento.isValid() ? plat::dateToStr(DataDocumento) : QString());
}

// Reads the movements once, sums them per serial and day into balances, groups the loads into
// candidates and fills the table with those whose serial is available. The outer query has no date
// limit on purpose: a balance needs the movements before the start date and after the note's date
// as well. Without a date or a warehouse the table stays empty.
void TProponiSerialeForm::caricaCandidati(plat::Transaction& tr)
{
    TabStorico1.emptyTable();
    if (!DataDocumento.isValid() || Magazzino.isEmpty()) return;
    const ParametriSql p{{QStringLiteral("MAGAZZINO"), Magazzino},
                         {QStringLiteral("INIZIO"), DataInizio()},
                         {QStringLiteral("DATA"), DataDocumento},
                         {QStringLiteral("ARTICOLO"), CodiceArticolo}};
    plat::Statement s(&DM.Contesto()->IBDatabase1, &tr);

    // One read of every movement in the warehouse of the serials that have a
    // candidate load: each movement's signed quantity in thousandths (the
    // balances), and, marked by the engine's own test of a candidate, the
    // columns of the load movements (the candidates). The candidates'
    // groups and the balances per serial and day are made here, exactly as
    // the engine's groups and sums would make them. In the search of the
    // candidates the causals, a few rows, are read once and matched by hash
    // (`|| ''` in kCandidati): looking their key up for each movement of
    // the warehouse took twice the whole search.
    ImpostaIstruzione(s,
                      QStringLiteral("SELECT M.NUMEROSERIALE, M.DATA, CAST(M.QUANTITA * C.MOVIMENTAQPRESENTE * 1000 AS "
                                     "BIGINT), CASE WHEN C.MOVIMENTAQPRESENTE = 1 AND M.DATA >= :INIZIO AND M.DATA <= :DATA "
                                     "AND M.CODICEARTICOLO = :ARTICOLO THEN 1 ELSE 0 END, "
                                     "M.ID, M.CAUSALE, M.NOMEOPERAZIONE, M.RIFLINEADOC, M.RIFDATADOC, M.RIFNUMDOC, "
                                     "CAST(M.QUANTITA * 1000 AS BIGINT) FROM (SELECT DISTINCT A.NUMEROSERIALE ") +
                          QLatin1String(kCandidati) +
                          QStringLiteral(") S JOIN MOVMAG M ON M.NUMEROSERIALE = S.NUMEROSERIALE JOIN CAUMAG1 C ON "
                                         "M.CAUSALE = C.CODICE WHERE M.MAGAZZINO = :MAGAZZINO"),
                      p);
    // The rows are read straight from the fetched message: only the
    // candidates' columns become values.
    s.decodeRows = false;
    // The engine compares texts without their trailing blanks.
    auto senzaBlanchi = [](QByteArrayView t) {
        while (!t.isEmpty() && t.back() == ' ') t.chop(1);
        return t;
    };
    // A text as a key: its bytes without trailing blanks after a mark, NULL
    // apart as no bytes at all.
    auto chiave = [&](int i) {
        std::string k;
        if (s.isNullAt(i)) return k;
        const QByteArrayView t = senzaBlanchi(s.textAt(i));
        k.reserve(size_t(t.size()) + 1);
        // Without the mark an empty text and a NULL would give the same key and fall into one
        // group. "AB" with and without trailing blanks gives the same key.
        k.push_back('\1');
        k.append(t.data(), size_t(t.size()));
        return k;
    };
    auto testo = [&s](int i) { return s.isNullAt(i) ? QVariant() : QVariant(QString::fromUtf8(s.textAt(i))); };
    auto data = [&s](int i) { return s.isNullAt(i) ? QVariant() : QVariant(s.dateAt(i)); };
    // One serial's movements as read (day, thousandths, null), then its
    // balances.
    struct TMovimento {
        QDate Giorno;
        qint64 Quantita;
        // A null quantity adds nothing to the sum of its day, but the day still gets its entry
        // among the balances.
        bool Nulla;
    };
    struct TSeriale {
        std::vector<TMovimento> Movimenti;
        TGiacenzeSeriale Giacenze;
    };
    // One row of the grid: the texts and dates come from the first movement of the group, the
    // quantity is the sum, Movimenti the count and Id the highest ID.
    struct TCandidato {
        QVariant Causale, Data, Seriale, Operazione, Linea, DataDoc, NumDoc;
        QDate Giorno;
        qint64 Quantita = 0;   // thousandths
        bool QuantitaNulla = true;
        qint64 Movimenti = 0, Id = 0;
        bool IdNullo = true;
        // An index and not a pointer, because `seriali` grows during the reading and may move its
        // elements.
        size_t IndiceSeriale = 0;
    };
    std::vector<TSeriale> seriali;
    // By the serial's bytes without trailing blanks after a mark, NULL as
    // no bytes at all.
    QHash<QByteArray, size_t> perSeriale;
    // A group of loads: the serial, its day and causal, operation, line,
    // document date and number; a null date apart from every day.
    using TChiaveCarico = std::tuple<size_t, qint64, std::string, std::string, std::string, qint64, std::string>;
    std::map<TChiaveCarico, TCandidato> candidati;
    s.execQuery();
    // The movements of one serial come mostly together: it is looked up
    // again only when the serial changes.
    QByteArray ultimo;
    // Forces the look-up on the first row. A NULL serial there would otherwise look unchanged
    // against the empty `ultimo`, and `corrente` would point into a still empty vector.
    bool primo = true;
    size_t corrente = 0;
    for (; !s.eof(); s.next()) {
        const bool serialeNullo = s.isNullAt(0);
        const QByteArrayView letto = senzaBlanchi(s.textAt(0));
        // The order of the tests protects sliced(1): it is reached only when both the serial read
        // and `ultimo` are not null, so the mark to skip is there.
        if (primo || serialeNullo != ultimo.isEmpty() || (!serialeNullo && QByteArrayView(ultimo).sliced(1) != letto)) {
            primo = false;
            // `letto` is a view that owns no bytes, so `ultimo` takes a copy to compare with the
            // following rows.
            ultimo = serialeNullo ? QByteArray() : QByteArray(1, '\1') + letto.toByteArray();
            auto it = perSeriale.constFind(ultimo);
            if (it == perSeriale.cend()) {
                // The size before the growth is the index of the element added on the next line,
                // so the two must stay in this order.
                it = perSeriale.insert(ultimo, seriali.size());
                seriali.emplace_back().Movimenti.reserve(16);
            }
            corrente = *it;
        }
        const QDate giorno = s.dateAt(1);
        seriali[corrente].Movimenti.push_back({giorno, s.integerAt(2), s.isNullAt(2)});
        // The movement already counts in the balances, whatever its mark; only the marked loads go
        // on to form candidates.
        if (s.integerAt(3) != 1) continue;
        // Loads equal in the whole key share one candidate: two movements of 2 and 3 for the same
        // serial, day, causal and document become one row with quantity 5 (2000 + 3000
        // thousandths) and N_MOV 2.
        auto [it, nuovo] = candidati.try_emplace(TChiaveCarico{corrente, giorno.toJulianDay(), chiave(5), chiave(6),
                                                               chiave(7), s.dateAt(8).toJulianDay(), chiave(9)});
        TCandidato& c = it->second;
        if (nuovo) {
            c.Causale = testo(5);
            c.Data = data(1);
            c.Giorno = giorno;
            c.Seriale = testo(0);
            c.Operazione = testo(6);
            c.Linea = testo(7);
            c.DataDoc = data(8);
            c.NumDoc = testo(9);
            c.IndiceSeriale = corrente;
        }
        ++c.Movimenti;
        // Null quantities are skipped as SQL's SUM does: the total is null only when the whole
        // group is.
        if (!s.isNullAt(10)) {
            c.Quantita += s.integerAt(10);
            c.QuantitaNulla = false;
        }
        // The highest ID stands for the group, as its selection key and as the tie-break in the
        // sorting. The flag lets the first ID in whatever its value.
        if (!s.isNullAt(4) && (c.IdNullo || s.integerAt(4) > c.Id)) {
            c.Id = s.integerAt(4);
            c.IdNullo = false;
        }
    }
    s.close();
    // Each serial's days in order, each day's sum as DECIMAL(15,2) makes it:
    // rounded half away from zero; a day of null quantities only sums to
    // null.
    auto centesimi = [](qint64 millesimi) { return millesimi >= 0 ? (millesimi + 5) / 10 : -((-millesimi + 5) / 10); };
    std::vector<std::pair<QDate, double>> righeGiorni;
    for (TSeriale& ser : seriali) {
        auto& m = ser.Movimenti;
        // CalcolaGiacenzeSeriale needs ascending days. The order inside a day does not matter,
        // since the day is summed whole: a load and an unload of the same day show only their net
        // effect.
        std::sort(m.begin(), m.end(), [](const TMovimento& a, const TMovimento& b) { return a.Giorno < b.Giorno; });
        righeGiorni.clear();
        for (size_t i = 0; i < m.size();) {
            qint64 somma = 0;
            bool nulla = true;
            size_t j = i;
            for (; j < m.size() && m[j].Giorno == m[i].Giorno; ++j)
                if (!m[j].Nulla) {
                    somma += m[j].Quantita;
                    nulla = false;
                }
            // The sum is rounded, not the single movements: two of 1.004 make 2008 thousandths,
            // then 201 hundredths, so 2.01, where rounding each first would give 2.00. Negative
            // sums mirror the positive ones: -1235 becomes -124.
            righeGiorni.push_back({m[i].Giorno, nulla ? 0.0 : plat::numericDouble(centesimi(somma), 2)});
            i = j;
        }
        ser.Giacenze = CalcolaGiacenzeSeriale(righeGiorni, DataDocumento);
    }

    // The listed candidates in the order of their day, then of their last
    // movement, as one bulk fill.
    std::vector<const TCandidato*> ordine;
    // The pointers stay good because a std::map does not move its elements and nothing is removed
    // from it afterwards.
    for (const auto& [k, c] : candidati)
        if (seriali[c.IndiceSeriale].Giacenze.Disponibile()) ordine.push_back(&c);
    // This order also decides the preselection, which takes the rows from the top: the oldest
    // loads go first. On the same day a group without an ID precedes the others.
    std::sort(ordine.begin(), ordine.end(), [](const TCandidato* a, const TCandidato* b) {
        if (a->Giorno != b->Giorno) return a->Giorno < b->Giorno;
        if (a->IdNullo != b->IdNullo) return a->IdNullo;
        return a->Id < b->Id;
    });
    // The columns are found by name once, before the loop, and not again for each row.
    const int nCampi = TabStorico1.fieldCount();
    auto indice = [this](const char* nome) { return size_t(TabStorico1.fieldIndex(QLatin1String(nome))); };
    const size_t iCausale = indice("CAUSALE"), iData = indice("DATA"), iSeriale = indice("NUMEROSERIALE"),
                 iQuantita = indice("QUANTITA"), iAllaData = indice("GIACENZA_ALLA_DATA"),
                 iMinSucc = indice("GIACENZA_MIN_SUCC"), iCorrente = indice("GIACENZA_CORRENTE"),
                 iOperazione = indice("NOMEOPERAZIONE"), iLinea = indice("RIFLINEADOC"), iDataDoc = indice("RIFDATADOC"),
                 iNumDoc = indice("RIFNUMDOC"), iMovimenti = indice("N_MOV"), iId = indice("ID");
    std::vector<plat::Dataset::Row> righe;
    righe.reserve(ordine.size());
    for (const TCandidato* c : ordine) {
        const TGiacenzeSeriale& g = seriali[c->IndiceSeriale].Giacenze;
        plat::Dataset::Row r(static_cast<size_t>(nCampi));
        r[iCausale] = c->Causale;
        r[iData] = c->Data;
        r[iSeriale] = c->Seriale;
        r[iOperazione] = c->Operazione;
        r[iLinea] = c->Linea;
        r[iDataDoc] = c->DataDoc;
        r[iNumDoc] = c->NumDoc;
        // The quantity is in thousandths, hence scale 3: 5000 becomes 5. A null total leaves the
        // cell unset.
        if (!c->QuantitaNulla) r[iQuantita] = plat::numericVariant(c->Quantita, 3);
        r[iMovimenti] = c->Movimenti;
        if (!c->IdNullo) r[iId] = c->Id;
        // Balances of the serial, not of the load: two loads of one serial show the same three
        // values.
        r[iAllaData] = g.AllaData;
        r[iMinSucc] = g.MinSucc;
        r[iCorrente] = g.Corrente;
        righe.push_back(std::move(r));
    }
    TabStorico1.appendRows(std::move(righe));
}

// Lists the article's rows without a serial on notes dated strictly between the start date and
// this note's date. Without a valid date both limits are the start date, so the list is empty. The
// transaction stays open for the grid until the next call or the destructor.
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

// Takes whole rows from the top until the total covers the request. For a request of 5 and rows
// offering 3, 4 and 2, the first two are chosen and the total is 7: the last quantity is not cut
// down. A request of 0 chooses nothing, and if the rows run out first the total stays short and
// applying is refused.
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
    // A load offers the smaller of the balance at the date and the lowest one after it: 3 at the
    // date and 1 later offers 1. preseleziona uses the same rule, and the two must agree or
    // choosing a row again would change its quantity.
    const double quantita = std::min(TabStorico1.fieldByName(QStringLiteral("GIACENZA_ALLA_DATA")).asFloat(),
                                     TabStorico1.fieldByName(QStringLiteral("GIACENZA_MIN_SUCC")).asFloat());
    Selezione->Inverti(TabStorico1.fieldByName(QStringLiteral("ID")).asInt64(),
                       TabStorico1.fieldByName(QStringLiteral("NUMEROSERIALE")).asString(), quantita);
    GridStorico1->viewport()->update();
}

// Returning true ends the event here, so the grid does not also act on it; other events go on to
// the base class.
bool TProponiSerialeForm::eventFilter(QObject* o, QEvent* e)
{
    // Acts on the release and ignores auto-repeat, so a key held down toggles the load once and
    // not over and over.
    if (o == GridStorico1 && e->type() == QEvent::KeyRelease &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_F3 && !static_cast<QKeyEvent*>(e)->isAutoRepeat()) {
        plat::runGuarded([this] { InvertiSelezioneCorrente(); }, this);
        return true;
    }
    if (o == GridStorico1->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        // The double click acts as the key does, on the row it lands on.
        const QModelIndex i = GridStorico1->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint());
        // The toggle works on the table's current record, so the grid is moved to the clicked row
        // before it runs.
        if (i.isValid()) GridStorico1->setCurrentIndex(i);
        plat::runGuarded([this] { InvertiSelezioneCorrente(); }, this);
        return true;
    }
    return plat::Dialog::eventFilter(o, e);
}

void TProponiSerialeForm::ButtonApplicaClick()
{
    // Tested before the quantity, on the state read when the dialog opened. Both refusals leave
    // the dialog open with the selection untouched.
    if (DocumentoScaricato) {
        plat::messageDlg(QStringLiteral("Documento già scaricato"), plat::MsgType::Warning, plat::mbOK);
        return;
    }
    // The tolerance in sottoRichiesta matters here: ten loads of 0.1 add up to 0.9999999999999999,
    // which still covers a request of 1. A total above the request is accepted as well.
    if (sottoRichiesta(Selezione->QuantitaTotale(), QuantitaRichiesta)) {
        plat::messageDlg(QStringLiteral("La selezione effettuata non soddisfa la quantità richiesta"),
                         plat::MsgType::Warning, plat::mbOK);
        return;
    }
    setModalResult(plat::mrOk);
    close();
}

} // namespace warf
