/*
 * Builds a print request in memory, writes it as an indented tagged text file and hands that file
 * to the report library. Field lists describe the columns, and headers and rows create one typed
 * cell for each field, filled by hand or from a dataset. The field lists must therefore be
 * complete before the first header or row is made. Esegui runs the last stretch: it creates a
 * temporary file, saves the request there, calls the library and removes the file. Failures travel
 * as exceptions until EseguiConMessaggio turns them into a dialog.
 */
#include "framework/print/StZynStampa.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <exception>

#include "framework/print/Kwel.h"
#include "framework/util/ErroreIO.h"
#include "framework/util/FileTesto.h"
#include "framework/util/TestoFTE.h"
#include "platform/data/Dataset.h"
#include "platform/files/PrivateTemp.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

// The day serial 0 of the original date type.
const QDate kDataZero(1899, 12, 30);

// Drops the top bit and keeps the lower seven, so 0x83 is handled as 3. The switches on a cell's
// type go through this, so a type with the bit set behaves like one without.
std::uint8_t codice(std::uint8_t tipo)
{
    return std::uint8_t(tipo & 0x7F);
}

// Codes without a case of their own, such as 1 for text and 5 for booleans, are declared as
// ftString.
QString nomeTipo(std::uint8_t tipo)
{
    switch (codice(tipo)) {
    case 2: case 3: return QStringLiteral("ftInteger");
    case 6: case 8: return QStringLiteral("ftFloat");
    case 9: return QStringLiteral("ftDate");
    case 10: return QStringLiteral("ftTime");
    case 11: return QStringLiteral("ftDateTime");
    case 15: case 16: return QStringLiteral("ftBlob");
    default: return QStringLiteral("ftString");
    }
}

// The date and time separators of the library's formats.
QChar separatore(const QString& formato, QChar predefinito)
{
    // The first character that is not a letter wins: "d.M.yyyy" gives '.'. A format made of
    // letters alone falls back on the given default.
    for (QChar c : formato)
        if (!c.isLetter()) return c;
    return predefinito;
}

QString formatoData()
{
    // Just the separator follows the user's settings. Order and digit counts are fixed, so a short
    // format of "M/d/yy" still writes 25/12/2024 for Christmas Day.
    const QChar s = separatore(plat::formatSettings().shortDateFormat, QLatin1Char('/'));
    return QStringLiteral("dd") + s + QStringLiteral("MM") + s + QStringLiteral("yyyy");
}

QString formatoOra()
{
    const QChar s = separatore(plat::formatSettings().longTimeFormat, QLatin1Char(':'));
    return QStringLiteral("hh") + s + QStringLiteral("mm") + s + QStringLiteral("ss");
}

QString valore(const TStZynDato& d)
{
    // The cases must match those in CaricaDaCampo: each type is read from the member its setter
    // filled. A cell that is null yields its reset value here, for example "0" for an integer, so
    // callers that want an empty element test Nullo() first.
    switch (codice(d.TipoDato().Tipo)) {
    case 2: case 3: return QString::number(d.Intero());
    case 6: case 8: return plat::floatToStr(d.Numero());
    case 9: return d.Data().toString(formatoData());
    case 10: return d.Ora().toString(formatoOra());
    case 11: return d.DataOra().toString(formatoData() + QLatin1Char(' ') + formatoOra());
    default: return NormalizzaTestoFTE(d.Testo());
    }
}

// Lines of the file.
class Scrittore {
public:
    explicit Scrittore(QStringList& righe) : righe_(righe) {}
    // The level rises after the opening line and falls before the closing one, so both tags of a
    // pair line up. Each apri needs its chiudi, or the indentation of the rest shifts.
    void apri(const QString& tag) { riga(QLatin1Char('<') + tag + QLatin1Char('>')); ++livello_; }
    void chiudi(const QString& tag) { --livello_; riga(QStringLiteral("</") + tag + QLatin1Char('>')); }
    void semplice(const QString& tag, const QString& testo)
    {
        // Writes the text exactly as given. Free text has to pass through NormalizzaTestoFTE
        // before it gets here, as seNonVuoto does for its callers.
        riga(QLatin1Char('<') + tag + QLatin1Char('>') + testo + QStringLiteral("</") + tag + QLatin1Char('>'));
    }
    void interruttore(const QString& tag, bool acceso) { semplice(tag, acceso ? QStringLiteral("1") : QStringLiteral("0")); }
    void seNonVuoto(const QString& tag, const QString& testo)
    {
        if (!testo.isEmpty()) semplice(tag, NormalizzaTestoFTE(testo));
    }
    void tipi(const QString& tag, const QString& voce, const TStZynListaTipiDati& lista)
    {
        // An empty list leaves no element at all, not an empty one.
        if (lista.Conteggio() == 0) return;
        apri(tag);
        for (int i = 0; i < lista.Conteggio(); ++i) {
            const TStZynTipoDato& t = lista.Voce(i);
            apri(voce);
            semplice(QStringLiteral("Nome"), t.Nome);
            semplice(QStringLiteral("Tipo"), nomeTipo(t.Tipo));
            semplice(QStringLiteral("Dimensione"), QString::number(t.Dimensione));
            chiudi(voce);
        }
        chiudi(tag);
    }
    template <typename Contenitore> void valori(const Contenitore& c)
    {
        for (int i = 0; i < c.Conteggio(); ++i) {
            const TStZynDato& d = c.Voce(i);
            // A null cell still gets its element, with nothing inside, so every row shows the same
            // set of fields. The element's name is the field's name.
            semplice(d.TipoDato().Nome, d.Nullo() ? QString() : valore(d));
        }
    }

private:
    // Three spaces for each level: a line at level 2 starts after six.
    void riga(const QString& testo) { righe_ << QString(livello_ * 3, QLatin1Char(' ')) + testo; }
    QStringList& righe_;
    int livello_ = 0;
};

QString nomeAzione(int azione)
{
    // Any other number, 0 included, asks for the library's own window.
    switch (azione) {
    case 2: return QStringLiteral("Stampa");
    case 3: return QStringLiteral("Anteprima");
    case 4: return QStringLiteral("EditaReport");
    case 5: return QStringLiteral("StampaMultiOpz");
    case 6: return QStringLiteral("InvioMail");
    case 7: return QStringLiteral("Export");
    default: return QStringLiteral("MostraFinestraKwel");
    }
}

QString nomeTipoFile(int tipo)
{
    // Unlisted numbers, 0 included, fall back to PDF.
    switch (tipo) {
    case 2: return QStringLiteral("XLS");
    case 3: return QStringLiteral("CSV");
    case 4: return QStringLiteral("RTF");
    default: return QStringLiteral("PDF");
    }
}

} // namespace

std::uint8_t TipoCampoZyn(plat::FieldType tipo)
{
    using plat::FieldType;
    // There is no default case, so a compiler can warn when an enumerator is added and not mapped.
    // The return after the switch covers values outside the enumeration. Text fields give 1, which
    // is also the type AggiungiTesto uses.
    switch (tipo) {
    case FieldType::Text: case FieldType::FixedText: return 1;
    case FieldType::SmallInt: return 2;
    case FieldType::Integer: return 3;
    case FieldType::Boolean: return 5;
    case FieldType::Float: case FieldType::Double: return 6;
    case FieldType::Numeric: return 8;
    case FieldType::Date: return 9;
    case FieldType::Time: return 10;
    case FieldType::Timestamp: return 11;
    case FieldType::AutoInc: return 14;
    case FieldType::Blob: return 15;
    case FieldType::Memo: return 16;
    case FieldType::BigInt: return 25;
    case FieldType::Unknown: return 0;
    }
    return 0;
}

// ---------------------------------------------------------------- values

TStZynDato::TStZynDato(const TStZynTipoDato& tipo) : tipo_(tipo)
{
    // A new cell starts null, and stays so until one of the setters runs.
    Azzera();
}

void TStZynDato::Azzera()
{
    // The members are reset along with the flag because a null constant is still written from
    // them.
    nullo_ = true;
    intero_ = 0;
    testo_.clear();
    data_ = kDataZero;
    ora_ = QTime(0, 0);
    dataOra_ = QDateTime(kDataZero, QTime(0, 0));
    numero_ = 0;
}

void TStZynDato::ImpostaIntero(std::int32_t valore)
{
    intero_ = valore;
    nullo_ = false;
}

void TStZynDato::ImpostaTesto(const QString& testo)
{
    const std::uint8_t c = codice(tipo_.Tipo);
    // With Dimensione 5, "ABCDEFG" is kept as "ABCDE". Types 15 and 16 are kept whole, and a
    // negative size counts as 0. An empty text still makes the cell not null.
    testo_ = (c == 15 || c == 16) ? testo : testo.left(qMax<int>(0, tipo_.Dimensione));
    nullo_ = false;
}

void TStZynDato::ImpostaData(const QDate& data)
{
    data_ = data;
    nullo_ = false;
}

void TStZynDato::ImpostaOra(const QTime& ora)
{
    ora_ = ora;
    nullo_ = false;
}

void TStZynDato::ImpostaDataOra(const QDateTime& dataOra)
{
    dataOra_ = dataOra;
    nullo_ = false;
}

void TStZynDato::ImpostaNumero(double numero)
{
    numero_ = numero;
    nullo_ = false;
}

void TStZynDato::CaricaDaCampo(plat::Field& campo)
{
    // A null field leaves the cell as it was. In a new row that means null; a cell that already
    // holds a value keeps it unless Azzera is called first.
    if (campo.isNull()) return;
    // The setter chosen here decides which member is filled, and valore() reads that same member
    // back when the request is written.
    switch (codice(tipo_.Tipo)) {
    case 2: case 3: ImpostaIntero(std::int32_t(campo.asInt64())); break;
    case 6: case 8: ImpostaNumero(campo.asFloat()); break;
    case 9: ImpostaData(campo.asDate()); break;
    case 10: ImpostaOra(campo.value().toTime()); break;
    case 11: ImpostaDataOra(campo.asDateTime()); break;
    default: ImpostaTesto(campo.asString()); break;
    }
}

// ---------------------------------------------------------------- lists

int TStZynListaTipiDati::Aggiungi(const QString& nome, std::uint8_t tipo, std::int16_t dimensione)
{
    voci_.push_back(TStZynTipoDato{nome, tipo, dimensione});
    return int(voci_.size()) - 1;
}

void TStZynListaTipiDati::CaricaDaQuery(plat::Dataset& query)
{
    // The list is replaced, not extended. Rows already made keep the cells they were created with.
    Svuota();
    for (int i = 0; i < query.fieldCount(); ++i) {
        const plat::FieldDef& def = query.fieldDef(i);
        const std::uint8_t tipo = TipoCampoZyn(def.type);
        const bool testo = def.type == plat::FieldType::Text || def.type == plat::FieldType::FixedText;
        // The size is clamped before it is narrowed to 16 bits: 40000 becomes 32767, where a plain
        // cast would give a negative size and ImpostaTesto would then cut every text to nothing.
        Aggiungi(def.name, tipo, testo ? std::int16_t(qBound(0, def.size, 32767)) : std::int16_t(0));
    }
}

int TStZynCostanti::Aggiungi(const QString& nome, std::uint8_t tipo, std::int16_t dimensione)
{
    // The cell is held by pointer, so its address stays good when the vector grows. The index
    // returned is the one Voce takes.
    voci_.push_back(std::make_unique<TStZynDato>(TStZynTipoDato{nome, tipo, dimensione}));
    return int(voci_.size()) - 1;
}

int TStZynCostanti::AggiungiTesto(const QString& nome, std::int16_t dimensione, const QString& testo)
{
    // The constant is created with its size first, because ImpostaTesto cuts the text to that
    // size.
    const int i = Aggiungi(nome, 1, dimensione);
    Voce(i).ImpostaTesto(testo);
    return i;
}

int TStZynCostanti::AggiungiIntero(const QString& nome, std::int32_t valore)
{
    const int i = Aggiungi(nome, 3, 0);
    Voce(i).ImpostaIntero(valore);
    return i;
}

int TStZynCostanti::AggiungiNumero(const QString& nome, double valore)
{
    const int i = Aggiungi(nome, 6, 0);
    Voce(i).ImpostaNumero(valore);
    return i;
}

int TStZynCostanti::AggiungiData(const QString& nome, const QDate& data)
{
    const int i = Aggiungi(nome, 9, 0);
    Voce(i).ImpostaData(data);
    return i;
}

// ---------------------------------------------------------------- rows

namespace {

void creaValori(std::vector<std::unique_ptr<TStZynDato>>& valori, const TStZynListaTipiDati& campi)
{
    valori.reserve(size_t(campi.Conteggio()));
    // One cell per field, in list order, which is also the order in which the request writes them.
    for (int i = 0; i < campi.Conteggio(); ++i) valori.push_back(std::make_unique<TStZynDato>(campi.Voce(i)));
}

TStZynDato* cerca(std::vector<std::unique_ptr<TStZynDato>>& valori, const QString& nome)
{
    // A linear search with an exact, case-sensitive comparison; if two fields share a name the
    // first is found.
    for (auto& v : valori)
        if (v->TipoDato().Nome == nome) return v.get();
    return nullptr;
}

} // namespace

TStZynRiga::TStZynRiga(const TStZynListaTipiDati& campi)
{
    creaValori(valori_, campi);
}

TStZynDato* TStZynRiga::Dato(const QString& nome)
{
    return cerca(valori_, nome);
}

void TStZynRiga::CaricaDaQuery(plat::Dataset& query)
{
    for (int i = 0; i < query.fieldCount(); ++i) {
        plat::Field* campo = query.field(i);
        // Fields are matched by name, not by position, so the query may return them in another
        // order. A field with no cell of that name is ignored.
        if (TStZynDato* d = Dato(campo->fieldName())) d->CaricaDaCampo(*campo);
    }
}

TStZynRiga& TStZynRighe::NuovaRiga()
{
    // The row is built from the fields known at this moment and becomes the current one. Held by
    // pointer, it stays valid for the caller while more rows are added.
    righe_.push_back(std::make_unique<TStZynRiga>(campi_));
    indice_ = int(righe_.size()) - 1;
    return *righe_.back();
}

TStZynRiga* TStZynRighe::RigaCorrente()
{
    // Null before the first row, after the last and when there are no rows, so callers have to
    // test the result.
    if (indice_ < 0 || indice_ >= int(righe_.size())) return nullptr;
    return righe_[size_t(indice_)].get();
}

void TStZynRighe::Svuota()
{
    righe_.clear();
    indice_ = -1;
}

void TStZynRighe::CaricaDaQuery(plat::Dataset& query)
{
    Svuota();
    // Existing rows are dropped and the dataset is read from its first record, ending at its end.
    // The row fields must be loaded beforehand, since a row without cells takes none of the
    // values.
    for (query.first(); !query.eof(); query.next()) NuovaRiga().CaricaDaQuery(query);
}

// ---------------------------------------------------------------- headers

TStZynTestata::TStZynTestata(const TStZynListaTipiDati& campiTestata, const TStZynListaTipiDati& campiRighe)
    : righe_(campiRighe)
{
    creaValori(valori_, campiTestata);
}

TStZynDato* TStZynTestata::Dato(const QString& nome)
{
    return cerca(valori_, nome);
}

TStZynTestata& TStZynTestate::NuovaTestata()
{
    // The new header gets its own empty set of rows and becomes current, so the rows added through
    // TStZynStampa::NuovaRiga land in it.
    testate_.push_back(std::make_unique<TStZynTestata>(campiTestata_, campiRighe_));
    indice_ = int(testate_.size()) - 1;
    return *testate_.back();
}

void TStZynTestate::Primo()
{
    indice_ = 0;
    // Entering a header also rewinds its rows, so a loop over headers with a loop over rows inside
    // starts each one from the top. The Fine() test keeps an empty list from being indexed.
    if (!Fine()) testate_[size_t(indice_)]->Righe().Primo();
}

void TStZynTestate::Successivo()
{
    ++indice_;
    if (!Fine()) testate_[size_t(indice_)]->Righe().Primo();
}

TStZynTestata* TStZynTestate::TestataCorrente()
{
    if (indice_ < 0 || indice_ >= int(testate_.size())) return nullptr;
    return testate_[size_t(indice_)].get();
}

int TStZynTestate::NumeroRigaCorrente() const
{
    // Counts across headers. With headers of 3 and 5 rows and the second one current, the 3 are
    // added to the number its own rows report.
    if (testate_.empty() || indice_ < 0) return 0;
    int numero = 0;
    // After the last header indice_ can equal the size; the loop then sums every header, and the
    // test below skips the one that does not exist.
    const int fino = qMin(indice_, int(testate_.size()));
    for (int i = 0; i < fino; ++i) numero += testate_[size_t(i)]->Righe().Conteggio();
    if (indice_ < int(testate_.size())) numero += testate_[size_t(indice_)]->Righe().NumeroRigaCorrente();
    return numero;
}

void TStZynTestate::Svuota()
{
    testate_.clear();
    indice_ = -1;
}

// ---------------------------------------------------------------- sums

namespace {
bool sommabile(plat::FieldType t)
{
    // Goes by the mapped code, so integers, floating point and fixed decimals qualify, while
    // BigInt (25) and AutoInc (14) get no total.
    const std::uint8_t c = TipoCampoZyn(t);
    return c == 2 || c == 3 || c == 6 || c == 8;
}
} // namespace

void TStZynSommatorie::Prepara(plat::Dataset& dati)
{
    // Start here with the dataset open: its fields decide which sums exist, and earlier totals are
    // discarded.
    voci_.clear();
    for (int i = 0; i < dati.fieldCount(); ++i)
        if (sommabile(dati.fieldDef(i).type)) voci_.push_back(TStZynSommatoria{dati.fieldDef(i).name, 0, 0});
}

void TStZynSommatorie::Accumula(plat::Dataset& dati)
{
    for (TStZynSommatoria& s : voci_) {
        double v = 0;
        // The field is looked up by name for each record. One that is missing or cannot be read
        // adds 0 and does not stop the print.
        try {
            if (plat::Field* campo = dati.findField(s.Campo)) {
                const std::uint8_t c = TipoCampoZyn(campo->dataType());
                v = (c == 2 || c == 3) ? double(campo->asInt64()) : campo->asFloat();
            }
        } catch (const std::exception&) {
            v = 0;
        }
        // Both sums grow together. After values 10 and 20, AzzeraParziali and then 5, Parziale is
        // 5 and Totale 35.
        s.Parziale += v;
        s.Totale += v;
    }
}

void TStZynSommatorie::AzzeraParziali()
{
    for (TStZynSommatoria& s : voci_) s.Parziale = 0;
}

void TStZynSommatorie::Azzera()
{
    for (TStZynSommatoria& s : voci_) s.Parziale = s.Totale = 0;
}

// ---------------------------------------------------------------- parameters

void TStZynParametri::Azzera()
{
    // Mail and File are replaced by new objects, so members added to them are reset without a
    // change here.
    Report.clear();
    Modalita = 0;
    DirectoryTemp.clear();
    MostraPrintDialog = false;
    MostraProgressBar = false;
    TitoloStampa.clear();
    Mail = TStZynMail();
    File = TStZynFile();
}

// ---------------------------------------------------------------- the print

TStZynStampa::TStZynStampa(QObject* owner) : QObject(owner) {}

TStZynStampa::~TStZynStampa() = default;

TStZynRiga* TStZynStampa::NuovaRiga()
{
    TStZynTestata* t = TestataCorrente();
    // Null when there is no current header: call NuovaTestata first.
    return t ? &t->Righe().NuovaRiga() : nullptr;
}

TStZynRiga* TStZynStampa::RigaCorrente()
{
    TStZynTestata* t = TestataCorrente();
    return t ? t->Righe().RigaCorrente() : nullptr;
}

bool TStZynStampa::ScriviRichiesta(QStringList& righe) const
{
    // The caller's list is emptied before writing, so the result holds one request and nothing
    // older.
    righe.clear();
    Scrittore s(righe);
    s.apri(QStringLiteral("StampaZyn"));

    s.apri(QStringLiteral("Parametri"));
    s.semplice(QStringLiteral("Report"), NormalizzaTestoFTE(Parametri.Report));
    // 2 means labels; any other number, the reset value 0 included, is written as a list.
    s.semplice(QStringLiteral("Modalita"), Parametri.Modalita == 2 ? QStringLiteral("Etichetta") : QStringLiteral("Lista"));
    s.seNonVuoto(QStringLiteral("DirectoryTemp"), Parametri.DirectoryTemp);
    s.interruttore(QStringLiteral("MostraPrintDialog"), Parametri.MostraPrintDialog);
    s.interruttore(QStringLiteral("MostraProgressBar"), Parametri.MostraProgressBar);
    s.seNonVuoto(QStringLiteral("TitoloStampa"), Parametri.TitoloStampa);
    const TStZynMail& mail = Parametri.Mail;
    // One filled field is enough to write the section. The mail-program switch does not count, so
    // setting it alone produces nothing.
    if (!mail.Indirizzo.isEmpty() || !mail.Oggetto.isEmpty() || !mail.Corpo.isEmpty() || !mail.Allegati.isEmpty()) {
        s.apri(QStringLiteral("Mail"));
        s.seNonVuoto(QStringLiteral("Indirizzo"), mail.Indirizzo);
        s.seNonVuoto(QStringLiteral("Oggetto"), mail.Oggetto);
        s.seNonVuoto(QStringLiteral("Corpo"), mail.Corpo);
        s.interruttore(QStringLiteral("UsaApplicativoMailDefault"), mail.UsaApplicativoMailDefault);
        if (!mail.Allegati.isEmpty()) {
            s.apri(QStringLiteral("Allegati"));
            for (const QString& allegato : mail.Allegati) s.semplice(QStringLiteral("File"), NormalizzaTestoFTE(allegato));
            s.chiudi(QStringLiteral("Allegati"));
        }
        s.chiudi(QStringLiteral("Mail"));
    }
    // The file name decides: without it the type and both switches are left out.
    if (!Parametri.File.Nome.isEmpty()) {
        s.apri(QStringLiteral("File"));
        s.semplice(QStringLiteral("Tipo"), nomeTipoFile(Parametri.File.Tipo));
        s.semplice(QStringLiteral("Nome"), NormalizzaTestoFTE(Parametri.File.Nome));
        s.interruttore(QStringLiteral("GeneraImplicitamente"), Parametri.File.GeneraImplicitamente);
        s.interruttore(QStringLiteral("MostraSubito"), Parametri.File.MostraSubito);
        s.chiudi(QStringLiteral("File"));
    }
    s.chiudi(QStringLiteral("Parametri"));

    s.semplice(QStringLiteral("Azione"), nomeAzione(Azione));

    if (Costanti.Conteggio() > 0) {
        s.apri(QStringLiteral("Costanti"));
        for (int i = 0; i < Costanti.Conteggio(); ++i) {
            const TStZynDato& c = Costanti.Voce(i);
            s.apri(QStringLiteral("Costante"));
            s.semplice(QStringLiteral("Nome"), c.TipoDato().Nome);
            s.semplice(QStringLiteral("Tipo"), nomeTipo(c.TipoDato().Tipo));
            s.semplice(QStringLiteral("Dimensione"), QString::number(c.TipoDato().Dimensione));
            s.semplice(QStringLiteral("Valore"), valore(c));   // constants are written even when null
            s.chiudi(QStringLiteral("Costante"));
        }
        s.chiudi(QStringLiteral("Costanti"));
    }

    // The definitions come before the data and use the same lists the cells were built from, so
    // names and types agree with the values that follow.
    s.apri(QStringLiteral("DefinizioneDati"));
    s.tipi(QStringLiteral("Variabili"), QStringLiteral("Variabile"), DatiTestata);
    s.tipi(QStringLiteral("Campi"), QStringLiteral("Campo"), DatiRighe);
    s.chiudi(QStringLiteral("DefinizioneDati"));

    s.apri(QStringLiteral("Dati"));
    for (int t = 0; t < Testate.Conteggio(); ++t) {
        const TStZynTestata& testata = Testate.Voce(t);
        s.apri(QStringLiteral("Testata"));
        s.apri(QStringLiteral("Variabili"));
        s.valori(testata);
        s.chiudi(QStringLiteral("Variabili"));
        const TStZynRighe& righeTestata = testata.Righe();
        // A header without rows is still written with its variables, but has no Righe element.
        if (righeTestata.Conteggio() > 0) {
            s.apri(QStringLiteral("Righe"));
            for (int r = 0; r < righeTestata.Conteggio(); ++r) {
                s.apri(QStringLiteral("Riga"));
                s.valori(righeTestata.Voce(r));
                s.chiudi(QStringLiteral("Riga"));
            }
            s.chiudi(QStringLiteral("Righe"));
        }
        s.chiudi(QStringLiteral("Testata"));
    }
    s.chiudi(QStringLiteral("Dati"));

    s.chiudi(QStringLiteral("StampaZyn"));
    return true;
}

bool TStZynStampa::SalvaRichiesta(const QString& percorso) const
{
    QStringList righe;
    ScriviRichiesta(righe);
    // Lines are joined with CR LF whatever the platform's own line ending is.
    ScriviRigheFile(percorso, righe, "\r\n");
    return true;
}

void TStZynStampa::InviaRichiesta(const QString& percorso) const
{
    const TEsitoKwel esito = ChiamaShowKwel11XMLFormD(percorso);
    TMessaggiKwel messaggi;
    messaggi.Libreria = TMessaggiKwel::TLibreria::KwelNonTrovata;
    messaggi.Funzione = TMessaggiKwel::TFunzione::FunzioneNonTrovataIn;
    // The message takes the form with extra text when the library returned a detail, and the plain
    // form otherwise.
    messaggi.Errore = esito.Dettaglio.isEmpty() ? TMessaggiKwel::TErrore::Semplice : TMessaggiKwel::TErrore::ConTesto;
    if (!esito.Riuscito()) throw ErroreKwel(TestoMessaggioKwel(esito, messaggi, "ShowKwel11XMLFormD"));
}

void TStZynStampa::Esegui()
{
    // The request goes to the user's private folder (inside DirectoryTemp
    // when that is set and exists), under a name of its own: two prints in
    // the same millisecond never share a file, and nobody else can read it.
    const QString base =
        !Parametri.DirectoryTemp.isEmpty() && QFileInfo(Parametri.DirectoryTemp).isDir() ? Parametri.DirectoryTemp : QString();
    QString errore;
    // The time stamp runs to the millisecond, and the underscore sets it off from what
    // createPrivateTempFile appends.
    const QString nome = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz")) + QLatin1Char('_');
    const QString percorso = plat::createPrivateTempFile(nome, QStringLiteral(".xml"), base, &errore);
    if (percorso.isEmpty()) throw ErroreIO(errore);
    // Kept even if a later step throws. It is a record of the name: once the call is over the file
    // itself has been removed.
    ultimoFile_ = percorso;

    SalvaRichiesta(percorso);
    // The destructor removes the file both on a normal return and when InviaRichiesta throws. The
    // library has to be finished with the file by the time that call comes back.
    struct Rimozione {
        const QString& percorso;
        ~Rimozione() { QFile::remove(percorso); }
    } rimozione{percorso};
    InviaRichiesta(percorso);
}

bool TStZynStampa::EseguiConMessaggio()
{
    // The two specific handlers come first because these errors carry their own QString text; the
    // last one has just what(). Each path through a handler shows one dialog and ends in false.
    try {
        Esegui();
        return true;
    } catch (const ErroreKwel& e) {
        plat::messageDlg(QStringLiteral("Errore durante la stampa:") + QLatin1Char('\n') + e.testo(), plat::MsgType::Error,
                         plat::mbOK);
    } catch (const ErroreIO& e) {
        plat::messageDlg(QStringLiteral("Errore durante la stampa:") + QLatin1Char('\n') + e.text(), plat::MsgType::Error,
                         plat::mbOK);
    } catch (const std::exception& e) {
        plat::messageDlg(QStringLiteral("Errore durante la stampa:") + QLatin1Char('\n') + QString::fromUtf8(e.what()),
                         plat::MsgType::Error, plat::mbOK);
    }
    return false;
}

} // namespace warf
