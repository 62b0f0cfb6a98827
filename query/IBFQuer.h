#pragma once
// The query engine: turns the definition rows of the query window into one
// SELECT (or a UNION of blocks) as lines of text, runs it into the answer or
// hands it over for copying, computes running sums and whole parts after
// the run, and keeps the per-column presentation codes of the answer.
//
// Definition rows (the window's TabIntTmp): Numero, Nome, Mostra (the kind
// of row), Condizione (what the user typed, or the data of the row kind).
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

#include "platform/data/MemTable.h"
#include "platform/ui/Form.h"
#include "query/RispostaQuery.h"

class QPlainTextEdit;
class QPushButton;

namespace plat {
class Database;
class Transaction;
}

namespace warf {

// One definition row.
struct TRigaQuery {
    int Numero = 0;
    QString Nome;
    int Mostra = 1;
    QString Condizione;
};

// Kinds of row (Mostra).
enum : int {
    mqNascosto = 0, mqMostrato = 1, mqRightJoin = 3, mqCatena = 4, mqGrigio = 5, mqPrimoBlocco = 6,
    mqBlocco = 7, mqLink = 8, mqLeftJoin = 9,
};

bool ERigaCampo(int mostra);      // 0, 1, 5, 6
bool ERigaMostrata(int mostra);   // 1, 5, 6

// ---- The condition language -------------------------------------------
// The calculated expression after the first "CALC" up to the ")" that
// closes no "(" opened after it (at most 255 characters); false when the
// text has no "CALC".
bool EstraiCalc(const QString& condizione, QString& espressione);
// The whole text in upper case when it holds "EXTRACT"; false otherwise.
bool EstraiExtract(const QString& condizione, QString& espressione);
// Whether the expression holds an aggregate word (SUM, COUNT, MIN, MAX,
// AVG) as a whole word outside quoted literals.
bool TestGroupBy(const QString& espressione);
// A raw condition as it enters the statement: without "." in the text the
// row's name gets "XX." before each whole-word occurrence outside quoted
// literals; quoted day/month/year dates become month/day/year.
QString CondizioneGrezza(const QString& condizione, const QString& nome);
// The expression without a final " AS name" (for GROUP BY).
QString SenzaAlias(const QString& espressione);

// What the builder needs to know of a field: its type and size.
struct TInfoCampo {
    plat::FieldType Tipo = plat::FieldType::Unknown;
    int Dimensione = 0;
};
using TTipoCampo = std::function<TInfoCampo(const QString& nome)>;

// The search filter of a text typed in a row (rule of the text search).
QString FiltroRicerca(const QString& campo, const QString& testo, const TInfoCampo& info);

// The result of building one SELECT.
struct TSelectCostruita {
    QStringList Righe;
    bool Raggruppata = false;
    bool SommaProg = false;
    bool Intero = false;
    QStringList EspressioniSommaProg;   // in row order
    QStringList EspressioniIntero;
    bool Errore = false;                // a SUMNOGROUP total could not be read
};

// Whether a text typed into a query row would move a generator when the
// answer is read (GEN_ID(...) or NEXT VALUE FOR): the text is read as the
// engine reads it, so blanks and comments between the words hide nothing,
// and words inside quoted texts, quoted names or comments do not count. A
// generator's step is never undone by the read-only answer's rollback.
bool MuoveGeneratore(const QString& testo);
// The first row whose name or condition moves a generator, or null.
const TRigaQuery* RigaCheMuoveGeneratore(const std::vector<TRigaQuery>& righe);
// The stored procedures, functions, packages and views of the archive that
// move a generator when they run, directly or through one another (as the
// engine's dependency records tell), in upper case.
QStringList OggettiCheMuovonoGeneratori(plat::Database& db, plat::Transaction& tr);
// The first name of `oggetti` that the text uses as a word or as a quoted
// name (not inside a quoted text or a comment), or an empty text.
QString OggettoNominato(const QString& testo, const QStringList& oggetti);

// Builds the SELECT of the rows (the whole of one block) on the main table.
// `sommaNoGroup` answers the grand total for SUMNOGROUP(arg) (the argument
// and the FROM and WHERE lines of the block); null leaves the word as typed.
TSelectCostruita CostruisciSelect(const std::vector<TRigaQuery>& righe, const QString& tabellaPrincipale,
                                  const TTipoCampo& tipo,
                                  const std::function<QString(const QString& argomento, const QStringList& daWhere)>&
                                      sommaNoGroup = nullptr);

// The name of the work table a successor at that level reads.
QString NomeTabellaSuccessiva(int utente, int livello);

// ---- Post-processing readers ------------------------------------------
void EliminaSpazzi(QString& testo);
QString EstraiNomeCampoSommaProg(const QString& espressione, QString& nome);
QString EstraiNomeCampoDaSommare(const QString& espressione, QString& ordine, QString& campo);
QString EstraiNomeCampoDaCalcolareIntero(const QString& espressione, QString& campo);
int EstraiPosizioneOrdinamento(int codice);

// Runs a command of the query tool's windows: no exception leaves it; a
// failure shows "Errore interno" and its text.
void EseguiProtetto(QWidget* finestra, const std::function<void()>& comando);

// The definition rows of a memory table, in table order.
std::vector<TRigaQuery> LeggiRighe(plat::MemTable& tabella);

class TIBFQuerForm : public plat::Form {
    Q_OBJECT
public:
    TIBFQuerForm(QWidget* owner, const QString& dirOverride, const QString& binDir, const QString& ditta,
                 int livello, const QString& workDir, const QString& dirArchivio, plat::Dataset* tabella,
                 const QString& nomeTabella, plat::MemTable* definizione, plat::Database* dbLavoro,
                 plat::Database* dbQuery, int utente);

    QPlainTextEdit* MemoPerClipboard = nullptr;
    QPushButton* ButtonOk = nullptr;

    int LivelloCorrente = 0;
    bool OrdinamentoApplicato = false;
    bool ModalitaCopiaSql = false;
    std::array<int, 256> CodiciRaggruppa{};

    static void RiempiTabIntTmp(plat::MemTable& definizione, plat::Dataset& tabella);
    static void CreaTabIntTmp(plat::MemTable& tabella);
    // The definition columns of the window (Nome 40, Condizione 1024).
    static void DefinisciTabIntTmp(plat::MemTable& tabella);

    // True unless a join header names a linked saved query that cannot be
    // prepared; no header names one until saved queries exist.
    bool TestQueryCollegate(plat::MemTable& definizione, const QString& dirArchivio);
    bool EseguiInterrogazione(int livello, plat::MemTable& definizione, bool affiancata, const QString& dirArchivio,
                              TRispostaQuery& risposta, bool storico, const QString& nomeTabella);
    bool Interroga(int primo, int ultimo, const QString& tabellaPrincipale, TRispostaQuery& risposta,
                   plat::MemTable& definizione, const QString& dirArchivio);
    plat::FieldType DeterminaTipoCampo(const QString& nome, const QString& dirArchivio);
    TInfoCampo InfoCampo(const QString& nome);

    // Post-processing.
    bool EseguiSommaProg(TRispostaQuery& risposta, const QStringList& espressioni);
    void EseguiIntero(TRispostaQuery& risposta, const QStringList& espressioni);

    // Column codes.
    int TipoRaggruppamento(int colonna) const;
    void AggTipoRaggruppamento(int colonna, int cifra);
    bool ControlloSuTotali(int colonna) const;

    // The transaction the answer and the SUMNOGROUP totals read in; the
    // window gives its read-only transaction.
    plat::Transaction* TransazioneLettura = nullptr;

    // History mode (query/IBFQuerStorico.cpp): the codes of the shown query,
    // set by the window before a run, and the transaction the history
    // tables are read and written in.
    int Codice1Storico = 0;
    double Codice2Storico = 0;
    plat::Transaction* TransazioneStorico = nullptr;
    // The folder of the old saved-query store (JOVQSTO) and of the work
    // table INTTMP2 (QUERY/INTTMP under the work folder).
    QString CartellaStoricoVecchio(const QString& dirArchivio) const;
    QString CartellaIntTmp2() const;

    bool SalvaQuerySuStorico(plat::MemTable& definizione, double c2, int c1);
    bool ValidazioneNuovaRisposta(int c1, const QString& dirArchivio, TRispostaQuery& risposta, int livello,
                                  double& numeroSuccessiva, plat::MemTable& definizione, double c2);
    bool ModificaStoQuerySucc(TRispostaQuery& risposta, const QString& dirArchivio, double numeroSuccessiva);
    bool EsisteAspettoCompatibile(int c1, TRispostaQuery& risposta, double c2);
    void RecuperaAspettodaStorico(int c1, TRispostaQuery& risposta, double c2);
    void InizializzaRaggruppa(int c1, double c2);
    bool OttieniUltimaRisposta(TRispostaQuery& risposta, const QString& dirArchivio, int codice);

    void ButtonOkClick();

private:
    QString TrasformaSUMNOGROUP(const QString& argomento, const QStringList& daWhere);
    QString tabellaCorrente() const;

    plat::Dataset* tabella_;
    QString nomeTabella_;
    plat::MemTable* definizione_;
    plat::Database* dbLavoro_;
    plat::Database* dbQuery_;
    QString dirLavoro_, binDir_, ditta_;
    int utente_;
    std::vector<TRigaQuery> righeCorrenti_;
    bool sommaNoGroupFallita_ = false;
};

} // namespace warf
