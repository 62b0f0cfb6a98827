/*
 * Turns an already computed ledger into a filled print object or a ";"-separated text file.
 * Preview, print and layout editing share PreparaStampa, which sets the constants, declares the
 * fields of the header and row tables, creates the data set, and then appends one header record
 * and one record per ledger row. The account's name and its customer or supplier are not taken
 * from the ledger, so the print reads them from the database; the export works from the ledger
 * rows alone. The report options and dates are public members read while the print object is
 * filled, so they must be set before the call.
 */
#include "accounting/ledger/StampaPartitario.h"

#include <QDir>
#include <QFile>
#include <QWidget>
#include <algorithm>
#include <charconv>

#include "accounting/contab/DMContabF.h"
#include "accounting/ledger/Partitario.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/print/direct/StZynStampa2.h"
#include "framework/ui/dialogs/ComunicazioneForm.h"
#include "framework/util/Cartelle.h"
#include "framework/util/ErroreIO.h"
#include "platform/db/Statement.h"
#include "platform/files/Files.h"

namespace warf {

namespace {

const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

// The date as dd/MM/yyyy, by its digits (the export writes two a row).
QString data(const QDate& d)
{
    // An invalid date becomes an empty text, which leaves an empty column in the export.
    if (!d.isValid()) return QString();
    int a = 0, m = 0, g = 0;
    d.getDate(&a, &m, &g);
    // The buffer below has room for four year digits, so other years go through Qt's own
    // formatting.
    if (a < 1 || a > 9999) return d.toString(kFormatoData);
    // For 7 March 2025, g = 7 gives "07", m = 3 gives "03" and the year splits into 2, 0, 2, 5:
    // "07/03/2025". The array has no terminating zero, hence the explicit length on return.
    const char t[10] = {char('0' + g / 10), char('0' + g % 10), '/', char('0' + m / 10), char('0' + m % 10), '/',
                        char('0' + a / 1000), char('0' + a / 100 % 10), char('0' + a / 10 % 10), char('0' + a % 10)};
    return QString::fromLatin1(t, 10);
}

// The account's customer or supplier, as the print header shows it.
struct Persona {
    QString Tipo, Codice, Pi, PiEstera, Cf, RagSoc, Agente, DescrizioneAgente, DescrizionePagamento, Indirizzo,
        Cap, Citta, Provincia, Telefono;
};

// The first customer (or supplier) whose own account is `conto`, by code;
// false when there is none.
bool leggiPersona(plat::Statement& s, bool cliente, const QString& conto, Persona& p)
{
    // The supplier query puts NULL where the agent would be, so both queries return the same
    // thirteen columns and the field indexes below hold for either table. The account itself is
    // passed as a parameter, not pasted into the text.
    s.setSql(QStringLiteral("SELECT FIRST 1 CODICE, PI, PIESTERA, CF, RAGSOC, %1, CODICEPAGAMENTO, INDIRIZZO, "
                            "NUMEROCIVICO, CAP, CITTA, PROVINCIA, TELEFONO1 FROM %2 WHERE CONTO = :CONTO ORDER BY CODICE")
                 .arg(cliente ? QStringLiteral("AGENTE") : QStringLiteral("NULL"),
                      cliente ? QStringLiteral("CLIENTI") : QStringLiteral("FORNITO")));
    s.setParam(QStringLiteral("CONTO"), conto);
    s.execQuery();
    if (s.eof()) {
        // The caller's statement is closed on this path too, and `p` is left untouched.
        s.close();
        return false;
    }
    p.Tipo = cliente ? QStringLiteral("Cliente") : QStringLiteral("Fornitore");
    p.Codice = s.field(0).asString();
    p.Pi = s.field(1).asString();
    p.PiEstera = s.field(2).asString();
    p.Cf = s.field(3).asString();
    p.RagSoc = s.field(4).asString();
    // Trimmed so that a code made of blanks counts as no agent and skips the lookup below.
    p.Agente = s.field(5).asString().trimmed();
    const QString pagamento = s.field(6).asString().trimmed();
    p.Indirizzo = s.field(7).asString();
    const QString civico = s.field(8).asString();
    // The street number joins the street: "Via Roma" and "12" give "Via Roma, 12"; without a
    // number no comma is left hanging.
    if (!civico.isEmpty()) p.Indirizzo += QStringLiteral(", ") + civico;
    p.Cap = s.field(9).asString();
    p.Citta = s.field(10).asString();
    p.Provincia = s.field(11).asString();
    p.Telefono = s.field(12).asString();
    s.close();

    // The same statement is reused for the lookups, so the person's fields must all be copied into
    // `p` before this point. An agent code without a matching row keeps the code and leaves the
    // description empty.
    if (!p.Agente.isEmpty()) {
        s.setSql(QStringLiteral("SELECT DESCRIZIONE FROM AGENTI WHERE CODICE = :CODICE"));
        s.setParam(QStringLiteral("CODICE"), p.Agente);
        s.execQuery();
        if (!s.eof()) p.DescrizioneAgente = s.field(0).asString();
        s.close();
    }
    // Payment terms are keyed by a whole number; a code of another form
    // names none.
    bool numerico = false;
    // An empty text also fails the conversion, so a person without payment terms runs no query.
    const qint64 codicePagamento = pagamento.toLongLong(&numerico);
    if (numerico) {
        s.setSql(QStringLiteral("SELECT DESCRIZIONE FROM PAGAMENT WHERE CODICE = :CODICE"));
        s.setParam(QStringLiteral("CODICE"), codicePagamento);
        s.execQuery();
        if (!s.eof()) p.DescrizionePagamento = s.field(0).asString();
        s.close();
    }
    return true;
}

void imposta(plat::MemTable& t, const char* campo, const QVariant& valore)
{
    t.fieldByName(QLatin1String(campo)).setValue(valore);
}

// A text cut to the size of its print field; an empty one stays null.
QVariant testo(const QString& t, int dimensione)
{
    return t.isEmpty() ? QVariant() : QVariant(t.left(dimensione));
}

} // namespace

// ---------------------------------------------------------------- pure steps

void SaldoFinalePartitario(double totaleDare, double totaleAvere, bool colonnaPropria, double& saldoDare,
                           double& saldoAvere)
{
    // Both start at zero, so at most one column ends up with an amount and equal totals leave
    // none.
    saldoDare = saldoAvere = 0;
    // The conditional picks the variable that is assigned. With 80 debit and 200 credit the
    // difference is 120: it goes to saldoAvere when colonnaPropria is true, to saldoDare when it
    // is false.
    if (totaleDare < totaleAvere) (colonnaPropria ? saldoAvere : saldoDare) = totaleAvere - totaleDare;
    else if (totaleDare > totaleAvere) (colonnaPropria ? saldoDare : saldoAvere) = totaleDare - totaleAvere;
}

QString CampoCSVPartitario(const QString& testo)
{
    // The first special character settles it, and a text without one is returned unchanged. Inner
    // quotes are doubled before the outer pair is added, or the outer pair would be doubled too:
    // a;"b" becomes "a;""b""".
    for (const QChar c : testo) {
        if (c == QLatin1Char(';') || c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            QString t = testo;
            t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            return QLatin1Char('"') + t + QLatin1Char('"');
        }
    }
    return testo;
}

QString NumeroCSVPartitario(double valore)
{
    // A negative zero is written as 0; else the shortest text of 15
    // significant digits, as printf's %.15g, with a decimal comma.
    if (valore == 0) return QStringLiteral("0");
    char t[32];
    // to_chars ignores the locale, so the decimal mark is a point and the loop can replace it.
    // Fifteen digits hide binary rounding: 0.1 + 0.2 is written "0,3". From 1e15 upwards the
    // general form turns to an exponent, "1e+15". No terminating zero is written, so the length
    // comes from `fine`.
    const auto fine = std::to_chars(t, t + sizeof t, valore, std::chars_format::general, 15).ptr;
    for (char* c = t; c != fine; ++c)
        if (*c == '.') *c = ',';
    return QString::fromLatin1(t, qsizetype(fine - t));
}

QString IntestazioneCSVPartitario()
{
    // Columns are matched by position alone: a change here needs the same change, in the same
    // place, in RigaCSVPartitario.
    return QStringLiteral("CodiceInternoReg;DataRegistrazione;NRegistrazione;Causale;DescrizioneSupplementare;Dare;"
                          "Avere;SaldoProg;ControPartita;DescrizioneOperazione;NProtocollo;DataDocumento;"
                          "NumeroDocumento");
}

QString RigaCSVPartitario(const TPartitario_Riga& r)
{
    // Free texts pass through CampoCSVPartitario because they may hold the separator; numbers and
    // dates cannot, since the decimal mark is a comma and the separator a semicolon.
    const QChar sep = QLatin1Char(';');
    QString l;
    // A starting capacity to save reallocations, not a limit on the line.
    l.reserve(160);
    l += QString::number(r.CodiceInterno);
    l += sep;
    l += data(r.DataRegistrazione);
    l += sep;
    l += QString::number(r.NRegistrazione);
    l += sep;
    l += CampoCSVPartitario(r.Causale);
    l += sep;
    l += CampoCSVPartitario(r.DescrizioneSupplementare);
    l += sep;
    l += NumeroCSVPartitario(r.Dare);
    l += sep;
    l += NumeroCSVPartitario(r.Avere);
    l += sep;
    l += NumeroCSVPartitario(r.Saldo);
    l += sep;
    l += CampoCSVPartitario(r.ContoContropartita);
    l += sep;
    l += CampoCSVPartitario(r.DescrizioneOperazione);
    l += sep;
    // A protocol number of 0 is exported as an empty column. The separator after it is still
    // written, so the later columns keep their place.
    if (r.NProtocollo != 0) l += QString::number(r.NProtocollo);
    l += sep;
    l += data(r.DataDocumento);
    l += sep;
    l += CampoCSVPartitario(r.NDocumento);
    return l;
}

// ---------------------------------------------------------------- component

TStampaPartitario::TStampaPartitario(QObject* owner, TDataModuleContabF** cella) : QObject(owner), modulo_(cella)
{
    // The cell must already point to a live module here. The cell is kept rather than the module,
    // so later calls use whatever module it points to at that time.
    TTabXForm* ctx = modulo().Contesto();
    BinDir = ctx->GetV(QStringLiteral("BinDir"));
    TabTempDir = ctx->GetV(QStringLiteral("TabTempDir"));
}

TStampaPartitario::~TStampaPartitario() = default;

QString TStampaPartitario::FileReport() const
{
    const QString bin = plat::withTrailingSeparator(BinDir);
    const QString atteso = bin + QStringLiteral("Report/StPartitario.LST");
    // The folder is resolved first and the file is then searched inside the folder as it is really
    // spelt, so "report/stpartitario.lst" is found on a case-sensitive file system too.
    const QString cartella = CercaSenzaMaiuscole(bin, QStringLiteral("Report"), QDir::Dirs);
    if (cartella.isEmpty()) return atteso;
    const QString file = CercaSenzaMaiuscole(cartella, QStringLiteral("StPartitario.LST"), QDir::Files);
    return file.isEmpty() ? atteso : file;
}

void TStampaPartitario::intestazione(TStZynStampa2& stampa, const TPartitario& partitario)
{
    TTabXForm* ctx = modulo().Contesto();
    QString descrizione;
    Persona p;
    bool persona = false;
    {
        // The read transaction lasts for this block alone. The statement is declared after it and
        // so is destroyed first, before the transaction it runs in.
        TransazioneLettura tr(&ctx->IBDatabase1);
        plat::Statement s(&ctx->IBDatabase1, tr.get());
        s.setSql(QStringLiteral("SELECT DESCRIZIONE FROM PCONTI WHERE CODICE = :CODICE"));
        s.setParam(QStringLiteral("CODICE"), partitario.Conto);
        s.execQuery();
        if (!s.eof()) descrizione = s.field(0).asString();
        s.close();
        // Accounts of other kinds run no person query, and the header then leaves those fields
        // unset.
        if (partitario.CliFor == cfCliente || partitario.CliFor == cfFornitore)
            persona = leggiPersona(s, partitario.CliFor == cfCliente, partitario.Conto, p);
    }

    double saldoDare = 0, saldoAvere = 0;
    SaldoFinalePartitario(partitario.TotaleDare, partitario.TotaleAvere,
                          ctx->ValoreTabX(QStringLiteral("ColonnaRiportoSaldo"), false) == QLatin1String("1"), saldoDare,
                          saldoAvere);

    plat::MemTable& t = stampa.Testate;
    // Needs the fields declared and the data set created, which PreparaStampa does before calling
    // this method.
    t.append();
    // The cut lengths here and below repeat the field sizes declared in PreparaStampa; change both
    // together.
    imposta(t, "Conto", testo(partitario.Conto, 11));
    imposta(t, "DescrizioneConto", testo(descrizione, 30));
    if (persona) {
        // Set without a cut: "Cliente" and "Fornitore" have 7 and 9 characters and fit the field's
        // 10.
        imposta(t, "TipoCliFor", p.Tipo);
        imposta(t, "CodicePersona", testo(p.Codice, 10));
        imposta(t, "Pi", testo(p.Pi, 11));
        imposta(t, "PiEstera", testo(p.PiEstera, 30));
        imposta(t, "Cf", testo(p.Cf, 16));
        imposta(t, "RagSoc", testo(p.RagSoc, 64));
        // The agent's code is printed as a number; a code that is none
        // leaves it empty (its description still shows).
        bool numerico = false;
        // A code such as "007" is printed as 7, while "A7" leaves the number unset.
        const int agente = p.Agente.toInt(&numerico);
        if (numerico) imposta(t, "CodiceAgente", agente);
        imposta(t, "DescrizioneAgente", testo(p.DescrizioneAgente, 20));
        imposta(t, "DescrizionePagamento", testo(p.DescrizionePagamento, 50));
        imposta(t, "Indirizzo", testo(p.Indirizzo, 74));
        imposta(t, "Cap", testo(p.Cap, 10));
        imposta(t, "Citta", testo(p.Citta, 64));
        imposta(t, "Provincia", testo(p.Provincia, 2));
        imposta(t, "Telefono", testo(p.Telefono, 20));
    }
    imposta(t, "SaldoDare", saldoDare);
    imposta(t, "SaldoAvere", saldoAvere);
    t.post();
}

std::unique_ptr<TStZynStampa2> TStampaPartitario::PreparaStampa(const TPartitario& partitario)
{
    auto stampa = std::make_unique<TStZynStampa2>(parent());
    stampa->Report = FileReport();
    stampa->DirectoryAnteprima = TabTempDir;
    stampa->Titolo = QStringLiteral("Stampa Partitario");
    // The cast gives null when the owner is not a widget. As a local object, the notice goes away
    // on return and also when a read below throws.
    TComunicazioneForm avviso(qobject_cast<QWidget*>(parent()), QStringLiteral("Preparazione stampa"), true);
    avviso.show();

    TIntestazioneStampa righe;
    modulo().LeggiIntestazioneStampa(tisPartitari, righe);
    QString codice = partitario.Conto, descrizione;
    modulo().DecodificaConto(codice, descrizione);
    QString titolo = QStringLiteral("PARTITARIO DEL CONTO: ") + partitario.Conto + QLatin1Char(' ') + descrizione;
    // The period is added for the first two report types, and either end may be missing: a start
    // date alone gives " dal 01/01/2025" with no " al ".
    if (TipoReport == 0 || TipoReport == 1) {
        if (DataInizio.isValid()) titolo += QStringLiteral(" dal ") + data(DataInizio);
        if (DataFine.isValid()) titolo += QStringLiteral(" al ") + data(DataFine);
    }
    // Turns a 0-based option into the layout's 1-based digit: 0 gives "1" and 2 gives "3". The
    // clamp keeps the constant one character long, so -1 gives "1" and 7 gives "3".
    const auto cifra = [](int v) { return QString::number(std::clamp(v, 0, 2) + 1); };
    TStZynCostanti& c = stampa->Costanti;
    c.AggiungiTesto(QStringLiteral("Intestazione1"), 120, righe.Intestazione1);
    c.AggiungiTesto(QStringLiteral("Intestazione2"), 120, righe.Intestazione2);
    c.AggiungiTesto(QStringLiteral("TipoReport"), 1, cifra(TipoReport));
    c.AggiungiTesto(QStringLiteral("TipoNumero"), 1, cifra(TipoNumero));
    c.AggiungiTesto(QStringLiteral("SaldoProgressivo"), 1, SaldoProgressivo ? QStringLiteral("1") : QStringLiteral("0"));
    c.AggiungiTesto(QStringLiteral("Titolo"), 256, titolo);

    using plat::FieldType;
    stampa->DefinisciIDTestata();
    plat::MemTable& t = stampa->Testate;
    const std::pair<const char*, int> testiTestata[] = {
        {"Conto", 11}, {"DescrizioneConto", 30}, {"TipoCliFor", 10}, {"CodicePersona", 10}, {"Pi", 11},
        {"PiEstera", 30}, {"Cf", 16}, {"RagSoc", 64}};
    for (const auto& [nome, dimensione] : testiTestata) t.addField(QLatin1String(nome), FieldType::Text, dimensione);
    // Stands between the two text lists so that the agent's code keeps its place, just before the
    // agent's description, in the field order.
    t.addField(QStringLiteral("CodiceAgente"), FieldType::Integer);
    const std::pair<const char*, int> altriTesti[] = {
        {"DescrizioneAgente", 20}, {"DescrizionePagamento", 50}, {"Indirizzo", 74}, {"Cap", 10},
        {"Citta", 64}, {"Provincia", 2}, {"Telefono", 20}};
    for (const auto& [nome, dimensione] : altriTesti) t.addField(QLatin1String(nome), FieldType::Text, dimensione);
    t.addField(QStringLiteral("SaldoDare"), FieldType::Numeric, 15, 2);
    t.addField(QStringLiteral("SaldoAvere"), FieldType::Numeric, 15, 2);

    plat::MemTable& r = stampa->Righe;
    // Dates travel to the layout as ready-made text; dd/MM/yyyy fills the 10 characters exactly.
    r.addField(QStringLiteral("DataRegistrazione"), FieldType::Text, 10);
    r.addField(QStringLiteral("CodiceInternoReg"), FieldType::Integer);
    r.addField(QStringLiteral("NRegistrazione"), FieldType::Integer);
    r.addField(QStringLiteral("Causale"), FieldType::Text, 30);
    r.addField(QStringLiteral("DescrizioneSupplementare"), FieldType::Text, 30);
    r.addField(QStringLiteral("DescrizioneOperazione"), FieldType::Text, 30);
    r.addField(QStringLiteral("Dare"), FieldType::Numeric, 15, 2);
    r.addField(QStringLiteral("Avere"), FieldType::Numeric, 15, 2);
    r.addField(QStringLiteral("SaldoProg"), FieldType::Numeric, 15, 2);
    r.addField(QStringLiteral("ControPartita"), FieldType::Text, 30);
    r.addField(QStringLiteral("NProtocollo"), FieldType::Integer);
    r.addField(QStringLiteral("DataDocumento"), FieldType::Text, 10);
    r.addField(QStringLiteral("NumeroDocumento"), FieldType::Text, 20);
    // Comes after the last addField and before the first append, in `intestazione`.
    stampa->CreaDataSet();

    intestazione(*stampa, partitario);

    const size_t totale = partitario.Righe.size();
    int mostrato = -1;
    // An empty ledger skips the loop, so the division by `totale` below cannot meet a zero; the
    // print then holds the header alone.
    for (size_t i = 0; i < totale; ++i) {
        const TPartitario_Riga& x = partitario.Righe[i];
        r.append();
        // An invalid date leaves the field unset instead of storing an empty text.
        if (x.DataRegistrazione.isValid()) imposta(r, "DataRegistrazione", data(x.DataRegistrazione));
        imposta(r, "CodiceInternoReg", x.CodiceInterno);
        imposta(r, "NRegistrazione", x.NRegistrazione);
        imposta(r, "Causale", testo(x.Causale, 30));
        imposta(r, "DescrizioneSupplementare", testo(x.DescrizioneSupplementare, 30));
        imposta(r, "Dare", x.Dare);
        imposta(r, "Avere", x.Avere);
        imposta(r, "SaldoProg", x.Saldo);
        imposta(r, "ControPartita", testo(x.ContoContropartita, 30));
        imposta(r, "DescrizioneOperazione", testo(x.DescrizioneOperazione, 30));
        // Unlike in the export, a 0 is passed on as it is.
        imposta(r, "NProtocollo", x.NProtocollo);
        if (x.DataDocumento.isValid()) imposta(r, "DataDocumento", data(x.DataDocumento));
        imposta(r, "NumeroDocumento", testo(x.NDocumento, 20));
        r.post();
        // With 300 rows the first two give 0, the third gives 1 and the last gives 100. Comparing
        // with the last value shown limits the notice to 101 updates at most, however long the
        // ledger; starting from -1 lets a first 0 through.
        const int percento = int((i + 1) * 100 / totale);
        if (percento != mostrato) {
            avviso.ImpostaAvanzamento(quint8(percento));
            mostrato = percento;
        }
    }
    return stampa;
}

// The temporary print object lives until the whole expression ends, so it is freed after its
// Anteprima returns. Nothing is cached: a later call prepares the data again with the options of
// that moment.
bool TStampaPartitario::Anteprima(const TPartitario& partitario) { return PreparaStampa(partitario)->Anteprima(); }

bool TStampaPartitario::Stampa(const TPartitario& partitario) { return PreparaStampa(partitario)->Stampa(); }

bool TStampaPartitario::EditaReport(const TPartitario& partitario) { return PreparaStampa(partitario)->EditaReport(); }

bool TStampaPartitario::EsportaCSV(const TPartitario& partitario, const QString& nomeFile)
{
    QFile f(nomeFile);
    // Opening already empties an existing file, so its earlier content is lost even when a later
    // write throws.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const auto scrivi = [&](const QByteArray& b) {
        // A short write counts as a failure just like the -1 that QFile returns on an error.
        if (f.write(b) != b.size())
            throw ErroreIO(QStringLiteral("Errore di scrittura nel file \"%1\": %2").arg(nomeFile, f.errorString()));
    };
    // Lines are gathered and written some 64 KB at a time.
    QByteArray blocco;
    blocco.reserve(1 << 17);
    blocco += IntestazioneCSVPartitario().toUtf8();
    blocco += "\r\n";
    for (const TPartitario_Riga& r : partitario.Righe) {
        blocco += RigaCSVPartitario(r).toUtf8();
        blocco += "\r\n";
        // Tested after a whole line, so a block passes 64 KB by less than one line; the 128 KB
        // reserved above leave room for that.
        if (blocco.size() >= (1 << 16)) {
            scrivi(blocco);
            blocco.clear();
        }
    }
    // Writes what remains below the threshold; for an empty ledger that is the header line alone.
    scrivi(blocco);
    // QFile buffers its writes, so a full disk may show up only here. Without this check the
    // method could report success for an incomplete file.
    if (!f.flush())
        throw ErroreIO(QStringLiteral("Errore di scrittura nel file \"%1\": %2").arg(nomeFile, f.errorString()));
    f.close();
    return true;
}

} // namespace warf
