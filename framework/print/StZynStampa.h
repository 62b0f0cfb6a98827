#pragma once
// The print engine: a report described as data in memory (constants, a list
// of headers each with its rows, the typed field lists of headers and rows),
// written to a print-request file and handed to the report library
// (ShowKwel11XMLFormD), which prints it.
//
// The print-request file: one element a line, each line ended by CR LF,
// three blanks of indentation per level, no XML declaration, UTF-8 (every
// value text passes through NormalizzaTestoFTE and is plain ASCII):
//
//   <StampaZyn>
//      <Parametri> Report, Modalita ("Etichetta"/"Lista"), DirectoryTemp?,
//         MostraPrintDialog, MostraProgressBar, TitoloStampa?,
//         Mail? (Indirizzo?, Oggetto?, Corpo?, UsaApplicativoMailDefault,
//         Allegati? (File...)), File? (Tipo, Nome, GeneraImplicitamente,
//         MostraSubito) </Parametri>
//      <Azione>...</Azione>
//      <Costanti>? (Costante: Nome, Tipo, Dimensione, Valore)
//      <DefinizioneDati> Variabili? (Variabile: Nome, Tipo, Dimensione),
//         Campi? (Campo: the same) </DefinizioneDati>
//      <Dati> Testata... (Variabili: one element per header field named by
//         the field; Righe? (Riga: one element per row field)) </Dati>
//   </StampaZyn>
//
// A simple element is one line: opening tag, value, closing tag; a
// container is its opening line, its children one level deeper, its closing
// line (an empty container thus takes two lines).
//
// Field types are numbered as the original dataset layer numbers them: 1
// text, 2 small integer, 3 integer, 6 floating point, 8 fixed-point decimal,
// 9 date, 10 time, 11 date and time, 15 blob, 16 memo; any other code is
// treated as text (TipoCampoZyn maps the platform's field types).
#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>
#include <cstdint>
#include <memory>
#include <vector>

namespace plat {
class Dataset;
class Field;
enum class FieldType;
}

namespace warf {

// The original field-type code of a platform field type (BigInt is 25,
// Boolean 5, AutoInc 14: codes the engine writes as text).
std::uint8_t TipoCampoZyn(plat::FieldType tipo);

struct TStZynTipoDato {
    QString Nome;
    std::uint8_t Tipo = 1;
    std::int16_t Dimensione = 0;   // the maximum length of a text; 0 for other types
};

// One typed value. Created null, with every value zero or empty (the zero
// date is 30/12/1899, the zero time 00:00:00); setting any value clears the
// null flag.
class TStZynDato {
public:
    explicit TStZynDato(const TStZynTipoDato& tipo);

    const TStZynTipoDato& TipoDato() const { return tipo_; }
    bool Nullo() const { return nullo_; }
    void Azzera();

    void ImpostaIntero(std::int32_t valore);
    // The whole text for blobs and memos (15, 16), at most Dimensione
    // characters for every other type.
    void ImpostaTesto(const QString& testo);
    void ImpostaData(const QDate& data);
    void ImpostaOra(const QTime& ora);
    void ImpostaDataOra(const QDateTime& dataOra);
    void ImpostaNumero(double numero);

    std::int32_t Intero() const { return intero_; }
    QString Testo() const { return testo_; }
    QDate Data() const { return data_; }
    QTime Ora() const { return ora_; }
    QDateTime DataOra() const { return dataOra_; }
    double Numero() const { return numero_; }

    // From a field of the current record, by this value's type: small
    // integers and integers the integer, floating and fixed-point numbers the
    // number, dates, times and date-times their values, anything else the
    // text (ImpostaTesto). A null field leaves the value as it is.
    void CaricaDaCampo(plat::Field& campo);

private:
    bool nullo_ = true;
    std::int32_t intero_ = 0;
    QString testo_;
    QDate data_;
    QTime ora_;
    QDateTime dataOra_;
    double numero_ = 0;
    TStZynTipoDato tipo_;
};

class TStZynListaTipiDati {
public:
    int Aggiungi(const QString& nome, std::uint8_t tipo, std::int16_t dimensione);
    const TStZynTipoDato& Voce(int indice) const { return voci_.at(size_t(indice)); }
    int Conteggio() const { return int(voci_.size()); }
    void Svuota() { voci_.clear(); }
    // One entry per field of the (open) dataset: name, type, size (the
    // size of texts; 0 for other types).
    void CaricaDaQuery(plat::Dataset& query);

private:
    std::vector<TStZynTipoDato> voci_;
};

class TStZynCostanti {
public:
    int Aggiungi(const QString& nome, std::uint8_t tipo, std::int16_t dimensione);
    int AggiungiTesto(const QString& nome, std::int16_t dimensione, const QString& testo);
    int AggiungiIntero(const QString& nome, std::int32_t valore);
    int AggiungiNumero(const QString& nome, double valore);
    int AggiungiData(const QString& nome, const QDate& data);
    TStZynDato& Voce(int indice) { return *voci_.at(size_t(indice)); }
    const TStZynDato& Voce(int indice) const { return *voci_.at(size_t(indice)); }
    int Conteggio() const { return int(voci_.size()); }

private:
    std::vector<std::unique_ptr<TStZynDato>> voci_;
};

// One row: one value per entry of the row field list as it was when the row
// was created, in list order.
class TStZynRiga {
public:
    explicit TStZynRiga(const TStZynListaTipiDati& campi);
    TStZynDato& Voce(int indice) { return *valori_.at(size_t(indice)); }
    const TStZynDato& Voce(int indice) const { return *valori_.at(size_t(indice)); }
    int Conteggio() const { return int(valori_.size()); }
    // The first value whose field name equals `nome` exactly; nullptr when
    // there is none.
    TStZynDato* Dato(const QString& nome);
    // Each field of the query's current record loads the value of the same
    // name, when there is one.
    void CaricaDaQuery(plat::Dataset& query);

private:
    std::vector<std::unique_ptr<TStZynDato>> valori_;
};

class TStZynRighe {
public:
    explicit TStZynRighe(const TStZynListaTipiDati& campi) : campi_(campi) {}
    // Appends a row built on the row field list and makes it current.
    TStZynRiga& NuovaRiga();
    int Conteggio() const { return int(righe_.size()); }
    TStZynRiga& Voce(int indice) { return *righe_.at(size_t(indice)); }
    const TStZynRiga& Voce(int indice) const { return *righe_.at(size_t(indice)); }
    bool Fine() const { return righe_.empty() || indice_ >= int(righe_.size()); }
    void Primo() { indice_ = 0; }
    void Successivo() { ++indice_; }
    // nullptr before the first and past the last row.
    TStZynRiga* RigaCorrente();
    // 0 at the end, else the current index + 1.
    int NumeroRigaCorrente() const { return Fine() ? 0 : indice_ + 1; }
    void Svuota();
    // Empties, then appends and loads one row per record of the query, from
    // the first.
    void CaricaDaQuery(plat::Dataset& query);

private:
    const TStZynListaTipiDati& campi_;
    std::vector<std::unique_ptr<TStZynRiga>> righe_;
    int indice_ = -1;
};

class TStZynTestata {
public:
    TStZynTestata(const TStZynListaTipiDati& campiTestata, const TStZynListaTipiDati& campiRighe);
    TStZynDato& Voce(int indice) { return *valori_.at(size_t(indice)); }
    const TStZynDato& Voce(int indice) const { return *valori_.at(size_t(indice)); }
    int Conteggio() const { return int(valori_.size()); }
    TStZynDato* Dato(const QString& nome);
    TStZynRighe& Righe() { return righe_; }
    const TStZynRighe& Righe() const { return righe_; }

private:
    std::vector<std::unique_ptr<TStZynDato>> valori_;
    TStZynRighe righe_;
};

class TStZynTestate {
public:
    TStZynTestate(const TStZynListaTipiDati& campiTestata, const TStZynListaTipiDati& campiRighe)
        : campiTestata_(campiTestata), campiRighe_(campiRighe) {}
    // Appends a header built on the two field lists and makes it current.
    TStZynTestata& NuovaTestata();
    int Conteggio() const { return int(testate_.size()); }
    TStZynTestata& Voce(int indice) { return *testate_.at(size_t(indice)); }
    const TStZynTestata& Voce(int indice) const { return *testate_.at(size_t(indice)); }
    bool Fine() const { return testate_.empty() || indice_ >= int(testate_.size()); }
    // Index 0 (then index + 1) and, when not at the end, the current
    // header's rows at their first row.
    void Primo();
    void Successivo();
    TStZynTestata* TestataCorrente();
    // The rows of all earlier headers plus the current header's
    // NumeroRigaCorrente; 0 when there are no headers or none is current yet.
    int NumeroRigaCorrente() const;
    void Svuota();

private:
    const TStZynListaTipiDati& campiTestata_;
    const TStZynListaTipiDati& campiRighe_;
    std::vector<std::unique_ptr<TStZynTestata>> testate_;
    int indice_ = -1;
};

struct TStZynSommatoria {
    QString Campo;
    double Parziale = 0;
    double Totale = 0;
};

class TStZynSommatorie {
public:
    TStZynSommatoria& Voce(int indice) { return voci_.at(size_t(indice)); }
    const TStZynSommatoria& Voce(int indice) const { return voci_.at(size_t(indice)); }
    int Conteggio() const { return int(voci_.size()); }
    // One entry, with both sums 0, per field of type 2, 3, 6 or 8.
    void Prepara(plat::Dataset& dati);
    // Adds each entry's field of the current record to both sums (as an
    // integer for types 2 and 3, as a number otherwise; 0 when the field is
    // missing or cannot be read).
    void Accumula(plat::Dataset& dati);
    void AzzeraParziali();
    void Azzera();

private:
    std::vector<TStZynSommatoria> voci_;
};

struct TStZynMail {
    QString Indirizzo;
    QString Oggetto;
    QString Corpo;
    bool UsaApplicativoMailDefault = false;
    QStringList Allegati;   // file paths
};

struct TStZynFile {
    int Tipo = 0;   // 2 spreadsheet, 3 comma-separated text, 4 rich text, anything else PDF
    QString Nome;
    bool GeneraImplicitamente = false;
    bool MostraSubito = false;
};

struct TStZynParametri {
    TStZynParametri() { Azzera(); }
    QString Report;
    int Modalita = 0;   // 2 label print, anything else list print (callers set 1)
    QString DirectoryTemp;
    bool MostraPrintDialog = false;
    bool MostraProgressBar = false;
    QString TitoloStampa;
    TStZynMail Mail;
    TStZynFile File;
    // Every text and list empty, numbers 0, switches off.
    void Azzera();
};

class TStZynStampa : public QObject {
public:
    explicit TStZynStampa(QObject* owner = nullptr);
    ~TStZynStampa() override;

    TStZynParametri Parametri;
    // 2 print, 3 preview, 4 edit the layout, 5 print with several options,
    // 6 mail, 7 export, any other value the report library's window
    // (callers set 1 for it).
    int Azione = 0;
    TStZynCostanti Costanti;
    TStZynListaTipiDati DatiTestata;
    TStZynListaTipiDati DatiRighe;
    TStZynTestate Testate{DatiTestata, DatiRighe};
    TStZynSommatorie Sommatorie;   // for direct printing; not written to the file

    TStZynTestata& NuovaTestata() { return Testate.NuovaTestata(); }
    // A new row of the current header; nullptr when no header is current.
    TStZynRiga* NuovaRiga();
    TStZynTestata* TestataCorrente() { return Testate.TestataCorrente(); }
    TStZynRiga* RigaCorrente();
    int NumeroRigaCorrente() const { return Testate.NumeroRigaCorrente(); }

    // The lines of the print-request file (without line ends), in order;
    // the current header and row are left where they were.
    bool ScriviRichiesta(QStringList& righe) const;
    // Writes the file (CR LF after every line); a failure to write throws
    // ErroreIO.
    bool SalvaRichiesta(const QString& percorso) const;
    // Hands the file to ShowKwel11XMLFormD of the report library. Throws
    // ErroreKwel with "Kwel.dll non trovata", with "Funzione
    // "ShowKwel11XMLFormD" non trovata in Kwel.dll" and a line naming the
    // failed system call, or with "Errore nell'accesso alla DLL Kwel" (":",
    // a line break and the text, when the error has one) for an error raised
    // inside the library.
    void InviaRichiesta(const QString& percorso) const;
    // Writes the file in the user's private temporary folder (inside
    // DirectoryTemp when set and existing, else inside the system's
    // temporary folder; plat::privateTempFolder) as "yyyymmddhhnnsszzz_"
    // followed by random characters and ".xml", mode 0600, hands it over and
    // deletes it, also when handing it over failed. Errors reach the caller.
    void Esegui();
    // Esegui, showing "Errore durante la stampa:", a line break and the
    // error text when it fails; true when the print was handed over.
    bool EseguiConMessaggio();
    // The path Esegui used last (the file no longer exists afterwards).
    QString UltimoFileRichiesta() const { return ultimoFile_; }

private:
    QString ultimoFile_;
};

} // namespace warf
