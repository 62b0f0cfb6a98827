/*
 * Shows where one serial has moved, what it was made from and what it went into, in three grid
 * dialogs over a common base. The base sets up the grid and the close button; each derived
 * constructor then declares its table, fills it from the database and hands it to completa. The
 * history keeps a running balance per warehouse. The other two walk the production records depth
 * first, towards the materials or towards the products, with one set of visited serials per run.
 * Where a walk finds nothing further, it falls back on the document that created the serial.
 */
#include "picking/seriali/TracciaSerialeForm.h"

#include <QFile>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <map>

#include "documents/core/lert/DMLert.h"
#include "documents/core/seriali/RigaCreazioneSeriale.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Connessione.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/grid/ZynGrid.h"
#include "platform/db/Statement.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/HandlerGuard.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

using plat::FieldType;

constexpr qint32 kColoreVendita = 0x00FFFF80;  // light cyan (blue in the high byte)
constexpr qint32 kColoreFine = 0x00A6FFFF;     // light yellow

// One row appended to the table from name and value pairs.
void aggiungi(plat::MemTable& t, const std::vector<std::pair<const char*, QVariant>>& valori)
{
    // Fields absent from the pairs are not set, so a row names just the columns it has; each name
    // must match a declared field. The pairs hold bare pointers to the names, so rows kept for
    // later need string literals, as the callers here use.
    t.append();
    for (const auto& [nome, v] : valori) t.fieldByName(QString::fromLatin1(nome)).setValue(v);
    t.post();
}

QVariant valore(const plat::Statement& s, const char* nome)
{
    // A database null becomes an invalid QVariant, so a missing value stays distinct from 0 or an
    // empty text.
    const plat::Value v = s.fieldByName(QString::fromLatin1(nome));
    return v.isNull() ? QVariant() : v.v;
}

// A serial as its own creating document shows it: the serial's row with
// its lot and line, and the creating row when its kind is known.
struct TCreazioneSeriale {
    bool Trovato = false;
    QVariant Linea, IDDoc, DataDoc, NumeroDoc, CodiceCli, CodiceFor, Lotto;
    QString MagazzinoCollegato;
    TRigaCreazione Riga;
};

// Works on the caller's statement, whose own query the callers close first. An unknown serial
// comes back with Trovato false; the LEFT JOINs keep a serial that has no line or no lot.
TCreazioneSeriale leggiCreazione(plat::Statement& s, const QString& seriale)
{
    TCreazioneSeriale c;
    ImpostaIstruzione(s,
                      QStringLiteral("SELECT A.LINEACREAZIONE, A.IDDOCCREAZIONE, A.NRIGACREAZIONE, A.DATADOC, "
                                     "A.NUMERODOC, A.CODICECLI, A.CODICEFORN, B.MAGAZZINOCOLLEGATO, C.CODICELOTTO "
                                     "FROM SERIALI A LEFT JOIN LINEE B ON A.LINEACREAZIONE = B.NOME "
                                     "LEFT JOIN LOTTI C ON A.IDLOTTO = C.ID WHERE A.SERIALE = :SERIALE"),
                      {{QStringLiteral("SERIALE"), seriale}});
    s.execQuery();
    if (s.eof()) {
        s.close();
        return c;
    }
    c.Trovato = true;
    c.Linea = valore(s, "LINEACREAZIONE");
    c.IDDoc = valore(s, "IDDOCCREAZIONE");
    const QVariant nRiga = valore(s, "NRIGACREAZIONE");
    c.DataDoc = valore(s, "DATADOC");
    c.NumeroDoc = valore(s, "NUMERODOC");
    c.CodiceCli = valore(s, "CODICECLI");
    c.CodiceFor = valore(s, "CODICEFORN");
    // Trimmed so that a link made of blanks counts as empty, which lets magazzinoLinea fall back
    // on the current warehouse.
    c.MagazzinoCollegato = s.fieldByName(QStringLiteral("MAGAZZINOCOLLEGATO")).isNull()
                               ? QString()
                               : s.fieldByName(QStringLiteral("MAGAZZINOCOLLEGATO")).asString().trimmed();
    c.Lotto = valore(s, "CODICELOTTO");
    s.close();
    // The creating row can be looked up just when line, document id and row number are all known.
    // The close above has to come first, because the same statement serves this second read.
    if (!c.Linea.isNull() && !c.IDDoc.isNull() && !nRiga.isNull())
        c.Riga = LeggiRigaCreazione(s, c.Linea.toString(), c.IDDoc.toLongLong(), nRiga.toInt());
    return c;
}

QVariant numeroONull(const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); }

// The fields the ancestry and dependants tables share.
void campiLancio(plat::MemTable& t)
{
    // The dependants window copies these definitions by position and skips the first, so
    // SerialeAnalizzato has to stay at index 0.
    t.addField(QStringLiteral("SerialeAnalizzato"), FieldType::Text, 40);
    t.addField(QStringLiteral("Data_Prod"), FieldType::Date);
    // The launch code is the launch table's own text key.
    t.addField(QStringLiteral("Codice_Prod"), FieldType::Text, 20);
    t.addField(QStringLiteral("Titolo_Prod"), FieldType::Text, 50);
    t.addField(QStringLiteral("LineaDoc"), FieldType::Text, 8);
    t.addField(QStringLiteral("IDDoc"), FieldType::Integer);
    t.addField(QStringLiteral("DataDoc"), FieldType::Date);
    t.addField(QStringLiteral("NumeroDoc"), FieldType::Text, 20);
    t.addField(QStringLiteral("CodiceCli"), FieldType::Text, 10);
    t.addField(QStringLiteral("CodiceFor"), FieldType::Text, 10);
    t.addField(QStringLiteral("Magazzino"), FieldType::Integer);
    t.addField(QStringLiteral("Articolo"), FieldType::Text, 20);
}

} // namespace

// ---------------------------------------------------------------- base

TTracciaSerialeBase::TTracciaSerialeBase(QWidget* owner, TDataModuleLert& dm, const QString& seriale,
                                         const QString& titolo, int situazione)
    : plat::Dialog(owner), DM(dm), Seriale(seriale), situazione_(situazione)
{
    // There is no table to show at this stage, so the grid gets its settings here and its data in
    // completa. The number in situazione goes to the grid and, through situazione_, to the saved
    // window position; the three windows pass 218, 219 and 220, and a new one needs a number of
    // its own to keep its position apart.
    TTabXForm* ctx = DM.Contesto();
    setCaption(titolo + seriale + QStringLiteral(" - Utente: ") + ctx->NomeUtente + QStringLiteral(" - Ditta: ") +
               ctx->Ditta);
    const QString icona = plat::programFolder() + QStringLiteral("Grafica/VELMODOC.ICO");
    if (QFile::exists(icona)) setIconFile(icona);
    Griglia = new TZynGrid(this);
    Griglia->setObjectName(QStringLiteral("Griglia"));
    Griglia->CodiceProgetto = DM.CodiceProgetto;
    Griglia->SetSituazione(situazione);
    Griglia->Utente = ctx->NumUtente;
    Griglia->TabellaPiccola = true;
    Griglia->Ditta = ctx->Ditta;
    ButtonChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    ButtonChiudi->setObjectName(QStringLiteral("ButtonChiudi"));
    setButtonModalResult(ButtonChiudi, plat::mrCancel);
    resize(1000, 520);
}

TTracciaSerialeBase::~TTracciaSerialeBase()
{
    Griglia->OnColoreCella = nullptr;
    Griglia->SetSorgenteDati(nullptr);
}

// Last step of the derived constructors, once the table is open and filled and the layout is in
// place. It attaches the grid, moves to the first row and restores the window position by user,
// window number and project. onClose saves under the same keys, so the two calls must change
// together.
void TTracciaSerialeBase::completa(plat::MemTable& tabella)
{
    Griglia->SetSorgenteDati(&tabella);
    tabella.first();
    TTabXForm* ctx = DM.Contesto();
    plat::runGuarded([&] { CaricaPosizioneForm(this, ctx->NumUtente, situazione_, DM.CodiceProgetto, ctx->IBDatabase1); },
                     this);
}

void TTracciaSerialeBase::onClose(plat::CloseAction&)
{
    TTabXForm* ctx = DM.Contesto();
    plat::runGuarded([&] { SalvaPosizioneForm(this, ctx->NumUtente, situazione_, DM.CodiceProgetto, ctx->IBDatabase1); },
                     this);
}

// The warehouse linked to the document line wins; without one the module's current warehouse is
// used, and the result is empty when there is no warehouse module.
QString TTracciaSerialeBase::magazzinoLinea(const QString& collegato) const
{
    if (!collegato.isEmpty()) return collegato;
    return DM.ModuloMagazzino ? DM.ModuloMagazzino->MagazzinoCorrente : QString();
}

// ---------------------------------------------------------------- history

TStoricoSerialeForm::TStoricoSerialeForm(QWidget* owner, TDataModuleLert& dm, const QString& seriale)
    : TTracciaSerialeBase(owner, dm, seriale, QStringLiteral("Storico seriale "), 218)
{
    setObjectName(QStringLiteral("StoricoSerialeForm"));
    TabSto.addField(QStringLiteral("ID"), FieldType::Integer);
    TabSto.addField(QStringLiteral("MAGAZZINO"), FieldType::Integer);
    TabSto.addField(QStringLiteral("CAUSALE"), FieldType::Text, 3);
    TabSto.addField(QStringLiteral("DATA"), FieldType::Date);
    TabSto.addField(QStringLiteral("NOMEOPERAZIONE"), FieldType::Text, 30);
    TabSto.addField(QStringLiteral("RIFIDDOC"), FieldType::Integer);
    TabSto.addField(QStringLiteral("RIFLINEADOC"), FieldType::Text, 8);
    TabSto.addField(QStringLiteral("CODICEARTICOLO"), FieldType::Text, 30);
    TabSto.addField(QStringLiteral("QUANTITA"), FieldType::Numeric, 15, 2);
    // Computed while loading, not read from the movement: the balance of the row's warehouse just
    // after that movement.
    TabSto.addField(QStringLiteral("SALDOPRG"), FieldType::Numeric, 15, 2);
    TabSto.addField(QStringLiteral("PREZZO"), FieldType::Numeric, 15, 3);
    TabSto.addField(QStringLiteral("IDLANCIO"), FieldType::Integer);
    TabSto.addField(QStringLiteral("CODICECLI"), FieldType::Text, 10);
    TabSto.addField(QStringLiteral("CODICEFOR"), FieldType::Text, 10);
    TabSto.addField(QStringLiteral("RAGSOC"), FieldType::Text, 64);
    TabSto.open();

    auto* filtri = new QHBoxLayout;
    ButtonCodCli = new QPushButton(QStringLiteral("Codice cliente"), this);
    ButtonCodCli->setFocusPolicy(Qt::NoFocus);
    EditCodCli = new QLineEdit(this);
    EditCodCli->setObjectName(QStringLiteral("EditCodCli"));
    ButtonCodFor = new QPushButton(QStringLiteral("Codice fornitore"), this);
    ButtonCodFor->setFocusPolicy(Qt::NoFocus);
    EditCodFor = new QLineEdit(this);
    EditCodFor->setObjectName(QStringLiteral("EditCodFor"));
    ButtonRicalcola = new QPushButton(QStringLiteral("Ricalcola storico"), this);
    ButtonRicalcola->setObjectName(QStringLiteral("ButtonRicalcola"));
    LabelNegativita = new QLabel(QString::fromUtf8("Negatività in corso"), this);
    LabelNegativita->setObjectName(QStringLiteral("LabelNegativita"));
    LabelNegativita->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    LabelNegativita->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonCodCli, EditCodCli, ButtonCodFor, EditCodFor, ButtonRicalcola})
        filtri->addWidget(w);
    filtri->addStretch();
    filtri->addWidget(LabelNegativita);
    auto* l = new QVBoxLayout(this);
    l->addLayout(filtri);
    l->addWidget(Griglia, 1);
    auto* basso = new QHBoxLayout;
    basso->addStretch();
    basso->addWidget(ButtonChiudi);
    l->addLayout(basso);

    connect(ButtonCodCli, &QPushButton::clicked, EditCodCli, [this] { EditCodCli->setFocus(); });
    connect(ButtonCodFor, &QPushButton::clicked, EditCodFor, [this] { EditCodFor->setFocus(); });
    // One handler serves the button and Enter in either filter, so each reload starts from the
    // texts typed at that moment.
    auto ricarica = [this] { plat::runGuarded([this] { CaricaStorico(); }, this); };
    connect(ButtonRicalcola, &QPushButton::clicked, this, ricarica);
    connect(EditCodCli, &QLineEdit::returnPressed, this, ricarica);
    connect(EditCodFor, &QLineEdit::returnPressed, this, ricarica);

    plat::runGuarded([this] { CaricaStorico(); }, this);
    completa(TabSto);
}

TStoricoSerialeForm::~TStoricoSerialeForm() = default;

// Rebuilds the history from the movements that match the serial and the filters. Label and table
// are cleared before the query, so a load that fails does not leave the previous result on screen.
void TStoricoSerialeForm::CaricaStorico()
{
    LabelNegativita->hide();
    TabSto.disableControls();
    // Declared before the transaction and the statement, the guard is destroyed after them. It
    // also runs on an exception, so the table cannot be left with its controls disabled, and it
    // puts the view back on the first row.
    struct Riattiva {
        plat::MemTable& t;
        ~Riattiva()
        {
            t.enableControls();
            t.first();
        }
    } riattiva{TabSto};
    TabSto.emptyTable();
    plat::Database& db = DM.Contesto()->IBDatabase1;
    TransazioneLettura tr(&db);
    plat::Statement s(&db, tr.get());
    // SEGNO is the factor the causal applies to the quantity. A causal missing from CAUMAG1, or
    // with no value there, gives 0: the movement is listed but leaves the balance as it was.
    QString sql = QStringLiteral(
        "SELECT A.ID, A.MAGAZZINO, A.CAUSALE, A.DATA, A.NOMEOPERAZIONE, A.RIFIDDOC, A.RIFLINEADOC, A.CODICEARTICOLO, "
        "A.QUANTITA, A.PREZZO, A.IDLANCIO, COALESCE(B.MOVIMENTAQPRESENTE, 0) AS SEGNO, A.CODICECLIENTE, "
        "A.CODICEFORNITORE, C.RAGSOC AS RAGSOCCLI, D.RAGSOC AS RAGSOCFOR "
        "FROM MOVMAG A LEFT JOIN CAUMAG1 B ON A.CAUSALE = B.CODICE "
        "LEFT JOIN CLIENTI C ON A.CODICECLIENTE = C.CODICE LEFT JOIN FORNITO D ON A.CODICEFORNITORE = D.CODICE "
        "WHERE A.NUMEROSERIALE = :SERIALE");
    ParametriSql p{{QStringLiteral("SERIALE"), Seriale}};
    // A blank filter adds neither condition nor parameter, so the two filters work alone or
    // together. The typed code is compared for equality, not as a prefix.
    if (!EditCodCli->text().trimmed().isEmpty()) {
        sql += QStringLiteral(" AND A.CODICECLIENTE = :CLIENTE");
        p.push_back({QStringLiteral("CLIENTE"), EditCodCli->text().trimmed()});
    }
    if (!EditCodFor->text().trimmed().isEmpty()) {
        sql += QStringLiteral(" AND A.CODICEFORNITORE = :FORNITORE");
        p.push_back({QStringLiteral("FORNITORE"), EditCodFor->text().trimmed()});
    }
    // The balances build up in reading order, so this sort is part of the calculation; the id
    // settles the order of movements on the same date.
    ImpostaIstruzione(s, sql + QStringLiteral(" ORDER BY A.DATA, A.ID"), p);
    s.execQuery();
    // One running balance per warehouse met.
    std::map<qint64, double> saldi;
    bool negativo = false;
    for (; !s.eof(); s.next()) {
        const qint64 mag = s.fieldByName(QStringLiteral("MAGAZZINO")).asInt64();
        // A warehouse starts from 0 at its first movement, and the reference updates the map in
        // place. Loading 5 into warehouse 1, unloading 5 there and loading 5 into warehouse 2
        // gives SALDOPRG 5, 0, 5.
        double& saldo = saldi[mag];
        saldo += s.fieldByName(QStringLiteral("QUANTITA")).asFloat() * s.fieldByName(QStringLiteral("SEGNO")).asInteger();
        // The tolerance absorbs binary rounding: 0.3 - 0.1 - 0.2 ends near -2.8e-17 and does not
        // count as negative. The flag is not lowered again, so one dip in a single warehouse
        // raises the label even if a later load covers it.
        if (saldo < -1e-9) negativo = true;
        // Decides whose name fills RAGSOC: the customer's when the movement has a customer code,
        // otherwise the supplier's.
        const bool cliente = !s.fieldByName(QStringLiteral("CODICECLIENTE")).asString().trimmed().isEmpty();
        aggiungi(TabSto, {{"ID", valore(s, "ID")},
                          {"MAGAZZINO", valore(s, "MAGAZZINO")},
                          {"CAUSALE", valore(s, "CAUSALE")},
                          {"DATA", valore(s, "DATA")},
                          {"NOMEOPERAZIONE", valore(s, "NOMEOPERAZIONE")},
                          {"RIFIDDOC", valore(s, "RIFIDDOC")},
                          {"RIFLINEADOC", valore(s, "RIFLINEADOC")},
                          {"CODICEARTICOLO", valore(s, "CODICEARTICOLO")},
                          {"QUANTITA", valore(s, "QUANTITA")},
                          {"SALDOPRG", saldo},
                          {"PREZZO", valore(s, "PREZZO")},
                          {"IDLANCIO", valore(s, "IDLANCIO")},
                          {"CODICECLI", valore(s, "CODICECLIENTE")},
                          {"CODICEFOR", valore(s, "CODICEFORNITORE")},
                          {"RAGSOC", cliente ? valore(s, "RAGSOCCLI") : valore(s, "RAGSOCFOR")}});
    }
    s.close();
    if (negativo) LabelNegativita->show();
}

// ---------------------------------------------------------------- ancestry

TAscendenzeForm::TAscendenzeForm(QWidget* owner, TDataModuleLert& dm, const QString& seriale)
    : TTracciaSerialeBase(owner, dm, seriale, QStringLiteral("Ascendenze seriale "), 219)
{
    setObjectName(QStringLiteral("AscendenzeForm"));
    campiLancio(TabAscendenze);
    TabAscendenze.addField(QStringLiteral("Seriale"), FieldType::Text, 25);
    TabAscendenze.addField(QStringLiteral("Lotto"), FieldType::Text, 25);
    TabAscendenze.addField(QStringLiteral("IDLancio"), FieldType::Integer);
    TabAscendenze.addField(QStringLiteral("Valore"), FieldType::Numeric, 15, 4);
    TabAscendenze.open();
    auto* l = new QVBoxLayout(this);
    l->addWidget(Griglia, 1);
    auto* basso = new QHBoxLayout;
    basso->addStretch();
    basso->addWidget(ButtonChiudi);
    l->addLayout(basso);
    plat::runGuarded(
        [this] {
            // The controls stay off for the whole recursion and come back through the guard even
            // if a query throws half way; rows appended by then stay in the table.
            TabAscendenze.disableControls();
            struct Riattiva {
                plat::MemTable& t;
                ~Riattiva() { t.enableControls(); }
            } riattiva{TabAscendenze};
            // One set serves the whole run and is passed by reference. With a copy per level, the
            // branches would no longer know what the others had already expanded.
            QSet<QString> visitati;
            CalcolaAscendenzeSeriale(Seriale, visitati);
        },
        this);
    completa(TabAscendenze);
}

TAscendenzeForm::~TAscendenzeForm() = default;

// Appends the materials with a serial that went into this one, each followed at once by its own
// ancestry. If A is made of B and C, and B of D, the rows are A-B, B-D, the document that created
// D, A-C, the document that created C. The order of the rows is thus the only sign of the tree's
// shape.
void TAscendenzeForm::CalcolaAscendenzeSeriale(const QString& seriale, QSet<QString>& visitati)
{
    // A serial met again in one run (a material that is, somewhere down its
    // own tree, made of itself) is not followed again: the walk ends.
    if (visitati.contains(seriale)) return;
    // Marked before the descent, so that a loop finds it. A serial reached through two branches
    // also stops here the second time: the row naming it as a material appears under both, its own
    // ancestry once.
    visitati.insert(seriale);
    plat::Database& db = DM.Contesto()->IBDatabase1;
    TransazioneLettura tr(&db);
    plat::Statement s(&db, tr.get());
    // The test on C.SERIALE drops launches without materials and materials without a serial, so a
    // serial made of nothing else counts as a leaf. The latest launches come first.
    ImpostaIstruzione(s,
                      QStringLiteral("SELECT B.DATA, B.CODICE, B.TITOLO, B.LINEADOC, B.IDDOC, B.DATADOC, B.NUMERODOC, "
                                     "B.CODICE_CLI, B.CODICE_FOR, B.MAGAZZINO, C.CODICEMATER, C.SERIALE, C.LOTTO, "
                                     "C.IDLANCIO, C.VALORE FROM RSTOPRODUZ A "
                                     "LEFT JOIN STOPRODUZ B ON A.CODICEPRODUZ = B.CODICE "
                                     "LEFT JOIN STOPRODUZMATER C ON A.IDLANCIOMATER = C.IDLANCIO "
                                     "WHERE A.SERIALE = :SERIALE AND C.SERIALE IS NOT NULL ORDER BY B.DATA DESC"),
                      {{QStringLiteral("SERIALE"), seriale}});
    s.execQuery();
    struct Materiale {
        std::vector<std::pair<const char*, QVariant>> campi;
        QString seriale;
    };
    // Rows are copied out and the statement is closed before the descent, so no level holds a
    // cursor open while deeper levels run their own queries.
    std::vector<Materiale> materiali;
    for (; !s.eof(); s.next())
        materiali.push_back({{{"SerialeAnalizzato", seriale},
                              {"Data_Prod", valore(s, "DATA")},
                              {"Codice_Prod", valore(s, "CODICE")},
                              {"Titolo_Prod", valore(s, "TITOLO")},
                              {"LineaDoc", valore(s, "LINEADOC")},
                              {"IDDoc", valore(s, "IDDOC")},
                              {"DataDoc", valore(s, "DATADOC")},
                              {"NumeroDoc", valore(s, "NUMERODOC")},
                              {"CodiceCli", valore(s, "CODICE_CLI")},
                              {"CodiceFor", valore(s, "CODICE_FOR")},
                              {"Magazzino", valore(s, "MAGAZZINO")},
                              {"Articolo", valore(s, "CODICEMATER")},
                              {"Seriale", valore(s, "SERIALE")},
                              {"Lotto", valore(s, "LOTTO")},
                              {"IDLancio", valore(s, "IDLANCIO")},
                              {"Valore", valore(s, "VALORE")}},
                             s.fieldByName(QStringLiteral("SERIALE")).asString()});
    s.close();
    if (!materiali.empty()) {
        for (const Materiale& m : materiali) {
            aggiungi(TabAscendenze, m.campi);
            CalcolaAscendenzeSeriale(m.seriale, visitati);
        }
        return;
    }
    // A leaf: the document that created the serial.
    const TCreazioneSeriale c = leggiCreazione(s, seriale);
    // A serial with no record in SERIALI gets no leaf row; when it is the starting serial, the
    // table stays empty.
    if (!c.Trovato) return;
    // A leaf names the serial as both analysed and found, and sets no production columns, since
    // its data come from the creating document.
    std::vector<std::pair<const char*, QVariant>> campi{{"SerialeAnalizzato", seriale},
                                                        {"Seriale", seriale},
                                                        {"LineaDoc", c.Linea},
                                                        {"IDDoc", c.IDDoc},
                                                        {"DataDoc", c.DataDoc},
                                                        {"NumeroDoc", c.NumeroDoc},
                                                        {"CodiceCli", c.CodiceCli},
                                                        {"CodiceFor", c.CodiceFor},
                                                        {"Magazzino", magazzinoLinea(c.MagazzinoCollegato)},
                                                        {"Lotto", c.Lotto}};
    if (c.Riga.Trovata) {
        campi.push_back({"Articolo", c.Riga.Articolo});
        campi.push_back({"Valore", numeroONull(c.Riga.Valore)});
    }
    aggiungi(TabAscendenze, campi);
}

// ---------------------------------------------------------------- dependants

TDipendenzeForm::TDipendenzeForm(QWidget* owner, TDataModuleLert& dm, const QString& seriale)
    : TTracciaSerialeBase(owner, dm, seriale, QStringLiteral("Dipendenze seriale "), 220)
{
    setObjectName(QStringLiteral("DipendenzeForm"));
    TabDipendenze.addField(QStringLiteral("SerialeAnalizzato"), FieldType::Text, 40);
    TabDipendenze.addField(QStringLiteral("SerialeProdotto"), FieldType::Text, 25);
    TabDipendenze.addField(QStringLiteral("Tipo"), FieldType::Text, 10);
    {
        // A scratch table supplies the definitions, so a change in campiLancio reaches both
        // windows. Starting at 1 skips SerialeAnalizzato, already added above, and puts Data_Prod
        // right after Tipo.
        plat::MemTable comuni;
        campiLancio(comuni);
        comuni.open();
        // The shared fields after the first three, as in the ancestry.
        for (int i = 1; i < comuni.fieldCount(); ++i) {
            const plat::FieldDef& d = comuni.fieldDef(i);
            TabDipendenze.addField(d.name, d.type, d.size, d.scale);
        }
    }
    TabDipendenze.addField(QStringLiteral("Lotto"), FieldType::Text, 25);
    TabDipendenze.addField(QStringLiteral("IDLancio"), FieldType::Integer);
    TabDipendenze.addField(QStringLiteral("Valore"), FieldType::Numeric, 15, 4);
    TabDipendenze.addField(QStringLiteral("Quantita"), FieldType::Numeric, 15, 2);
    TabDipendenze.open();
    auto* l = new QVBoxLayout(this);
    l->addWidget(Griglia, 1);
    auto* basso = new QHBoxLayout;
    basso->addStretch();
    basso->addWidget(ButtonChiudi);
    l->addLayout(basso);
    Griglia->OnColoreCella = [this](const QModelIndex& i) { return ColoreRiga(i.row()); };
    plat::runGuarded(
        [this] {
            // Has to be read before the walk, because CalcolaDipendenzeSeriale binds it when it
            // looks for the loaded quantity.
            CausaleCaricoProduzione = DM.ValoreTabX(QStringLiteral("CausaleCaricoProduzione"), false).trimmed();
            TabDipendenze.disableControls();
            struct Riattiva {
                plat::MemTable& t;
                ~Riattiva() { t.enableControls(); }
            } riattiva{TabDipendenze};
            // The recursion reads the sales of the products it finds, not those of the serial it
            // is given. The starting serial's own sales are therefore read here and head the list.
            TrovaVendite(Seriale);
            QSet<QString> visitati;
            CalcolaDipendenzeSeriale(Seriale, visitati);
        },
        this);
    completa(TabDipendenze);
}

TDipendenzeForm::~TDipendenzeForm() = default;

QColor TDipendenzeForm::ColoreRiga(int riga) const
{
    const int c = TabDipendenze.fieldIndex(QStringLiteral("Tipo"));
    // A row outside the table gives an empty type, which falls through to the window colour just
    // as PRODUZIONE does.
    const QString tipo = riga >= 0 && riga < TabDipendenze.recordCount() ? TabDipendenze.rowValue(riga, c).toString() : QString();
    if (tipo == QStringLiteral("VENDITA")) return ColoreDaValore(kColoreVendita);
    if (tipo == QStringLiteral("FINE")) return ColoreDaValore(kColoreFine);
    return ColoreDaValore(clFinestra);
}

// Appends one VENDITA row for each document row that carries the serial and goes no deeper. The
// join to FATTURE is a LEFT JOIN, so a row without its header is still listed, with the document
// columns empty.
void TDipendenzeForm::TrovaVendite(const QString& seriale)
{
    plat::Database& db = DM.Contesto()->IBDatabase1;
    TransazioneLettura tr(&db);
    plat::Statement s(&db, tr.get());
    // The unit value is computed here: a row of quantity 0 shows none
    // instead of failing the division in the database.
    ImpostaIstruzione(s,
                      QStringLiteral("SELECT B.LINEA, B.ID, B.DATADOCUMENTO, B.NDOCUMENTO, B.CODICECLIENTE, "
                                     "C.MAGAZZINOCOLLEGATO, A.CODICEARTICOLO, A.IMPORTO, A.QUANTITA FROM RIGHE A "
                                     "LEFT JOIN FATTURE B ON A.CODICEFATTURA = B.ID LEFT JOIN LINEE C ON B.LINEA = C.NOME "
                                     "WHERE A.SERIALE = :SERIALE"),
                      {{QStringLiteral("SERIALE"), seriale}});
    s.execQuery();
    for (; !s.eof(); s.next()) {
        const double q = s.fieldByName(QStringLiteral("QUANTITA")).asFloat();
        // An amount of 50 on a quantity of 4 shows a unit value of 12.5.
        const QVariant v = q != 0 ? QVariant(s.fieldByName(QStringLiteral("IMPORTO")).asFloat() / q) : QVariant();
        const QString collegato = s.fieldByName(QStringLiteral("MAGAZZINOCOLLEGATO")).isNull()
                                      ? QString()
                                      : s.fieldByName(QStringLiteral("MAGAZZINOCOLLEGATO")).asString().trimmed();
        aggiungi(TabDipendenze, {{"SerialeAnalizzato", seriale},
                                 {"Tipo", QStringLiteral("VENDITA")},
                                 {"LineaDoc", valore(s, "LINEA")},
                                 {"IDDoc", valore(s, "ID")},
                                 {"DataDoc", valore(s, "DATADOCUMENTO")},
                                 {"NumeroDoc", valore(s, "NDOCUMENTO")},
                                 {"CodiceCli", valore(s, "CODICECLIENTE")},
                                 {"Magazzino", magazzinoLinea(collegato)},
                                 {"Articolo", valore(s, "CODICEARTICOLO")},
                                 {"Valore", v},
                                 {"Quantita", valore(s, "QUANTITA")}});
    }
    s.close();
}

// Walks the other way from the ancestry, from a material to the products it went into. Each
// product gives a PRODUZIONE row, then its sales, then its own products. If A goes into P and P
// into Q, the rows are A-P, sales of P, P-Q, sales of Q, and last a FINE row for Q. The visited
// set stops loops here too.
void TDipendenzeForm::CalcolaDipendenzeSeriale(const QString& seriale, QSet<QString>& visitati)
{
    if (visitati.contains(seriale)) return;
    visitati.insert(seriale);
    plat::Database& db = DM.Contesto()->IBDatabase1;
    TransazioneLettura tr(&db);
    plat::Statement s(&db, tr.get());
    // QCARICO comes from a movement with the production load causal, the product's serial and an
    // INFO1 made of RIFL and the launch code: launch 57 looks for RIFL57. Without such a movement
    // it is null and the quantity stays empty. FIRST 1 matters because a subquery used as a column
    // may return one row at most.
    ImpostaIstruzione(
        s,
        QStringLiteral("SELECT C.DATA, C.CODICE, C.TITOLO, C.LINEADOC, C.IDDOC, C.DATADOC, C.NUMERODOC, C.CODICE_CLI, "
                       "C.CODICE_FOR, C.MAGAZZINO, B.ARTICOLO, B.SERIALE, B.LOTTO, B.IDLANCIOMATER, "
                       "B.VALORE_UNITARIO_DA_COMANDA, (SELECT FIRST 1 M.QUANTITA FROM MOVMAG M WHERE M.CAUSALE = :CAUSALE "
                       "AND M.INFO1 = 'RIFL' || C.CODICE AND M.NUMEROSERIALE = B.SERIALE) AS QCARICO "
                       "FROM STOPRODUZMATER A LEFT JOIN RSTOPRODUZ B ON A.IDLANCIO = B.IDLANCIOMATER "
                       "LEFT JOIN STOPRODUZ C ON B.CODICEPRODUZ = C.CODICE "
                       "WHERE A.SERIALE = :SERIALE AND B.SERIALE IS NOT NULL ORDER BY C.DATA"),
        {{QStringLiteral("SERIALE"), seriale}, {QStringLiteral("CAUSALE"), CausaleCaricoProduzione}});
    s.execQuery();
    struct Prodotto {
        std::vector<std::pair<const char*, QVariant>> campi;
        QString seriale;
    };
    // Collected before the descent, as in the ancestry: each product starts further reads, for its
    // sales and for its own products.
    std::vector<Prodotto> prodotti;
    for (; !s.eof(); s.next())
        prodotti.push_back({{{"SerialeAnalizzato", seriale},
                             {"SerialeProdotto", valore(s, "SERIALE")},
                             {"Tipo", QStringLiteral("PRODUZIONE")},
                             {"Data_Prod", valore(s, "DATA")},
                             {"Codice_Prod", valore(s, "CODICE")},
                             {"Titolo_Prod", valore(s, "TITOLO")},
                             {"LineaDoc", valore(s, "LINEADOC")},
                             {"IDDoc", valore(s, "IDDOC")},
                             {"DataDoc", valore(s, "DATADOC")},
                             {"NumeroDoc", valore(s, "NUMERODOC")},
                             {"CodiceCli", valore(s, "CODICE_CLI")},
                             {"CodiceFor", valore(s, "CODICE_FOR")},
                             {"Magazzino", valore(s, "MAGAZZINO")},
                             {"Articolo", valore(s, "ARTICOLO")},
                             {"Lotto", valore(s, "LOTTO")},
                             {"IDLancio", valore(s, "IDLANCIOMATER")},
                             {"Valore", valore(s, "VALORE_UNITARIO_DA_COMANDA")},
                             {"Quantita", valore(s, "QCARICO")}},
                            s.fieldByName(QStringLiteral("SERIALE")).asString()});
    s.close();
    if (!prodotti.empty()) {
        for (const Prodotto& p : prodotti) {
            aggiungi(TabDipendenze, p.campi);
            // Called before the descent, so that the sales stand directly under the product they
            // belong to.
            TrovaVendite(p.seriale);
            CalcolaDipendenzeSeriale(p.seriale, visitati);
        }
        return;
    }
    // Reached when no product with a serial was found: the trail ends here. A serial that was sold
    // gets this closing row as well, after its VENDITA rows.
    const TCreazioneSeriale c = leggiCreazione(s, seriale);
    if (!c.Trovato) return;
    // ColoreRiga compares the text of Tipo exactly, so FINE and VENDITA must be spelled the same
    // there and where the rows are built.
    std::vector<std::pair<const char*, QVariant>> campi{{"SerialeAnalizzato", seriale},
                                                        {"SerialeProdotto", seriale},
                                                        {"Tipo", QStringLiteral("FINE")},
                                                        {"LineaDoc", c.Linea},
                                                        {"IDDoc", c.IDDoc},
                                                        {"DataDoc", c.DataDoc},
                                                        {"NumeroDoc", c.NumeroDoc},
                                                        {"CodiceCli", c.CodiceCli},
                                                        {"CodiceFor", c.CodiceFor},
                                                        {"Magazzino", magazzinoLinea(c.MagazzinoCollegato)},
                                                        {"Lotto", c.Lotto}};
    // Without a creating row the FINE row still appears, with article, value and quantity not set.
    // When there is one, the quantity comes from it, whereas PRODUZIONE rows take theirs from the
    // load movement.
    if (c.Riga.Trovata) {
        campi.push_back({"Articolo", c.Riga.Articolo});
        campi.push_back({"Valore", numeroONull(c.Riga.Valore)});
        campi.push_back({"Quantita", c.Riga.Quantita});
    }
    aggiungi(TabDipendenze, campi);
}

} // namespace warf
