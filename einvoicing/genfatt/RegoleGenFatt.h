#pragma once
// The rules of the deferred invoicing, as functions of values: which notes
// a date leaves out, the invoice document type a note takes, the checks of
// a note's rows, the homogeneity of a selection, the invoice header values
// the notes would change and the transfer option a customer imposes. The
// window reads the archive and calls them.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace warf {

// The two kinds of the window: what differs between invoicing outgoing
// notes into a sales invoice and incoming notes into a purchase invoice.
struct TVarianteGenFatt {
    bool Acquisto;
    const char* Testata;        // FATTURE / FATTURECAR
    const char* RigheFattura;   // RIGHE / RIGHEFATTURECAR
    const char* Note;           // DDT / DDTCAR
    const char* RigheNote;      // RIGHEDDT / RIGHEDDTCAR
    const char* ColonnaPersona; // CODICECLIENTE / CODICEFORNITORE
    const char* TabellaPersona; // CLIENTI / FORNITO
    const char* TipoLineaFatt;  // FT / FCAR
    const char* TipoLineaNote;  // DDT / DCAR
    const char* Collegato;      // C / F
    const char* Funzione;       // the processing library's function
    QString Titolo;             // before " - Utente: "
    QString NomeNota;           // "DDT" / "DDT carico", in the check messages
    QString Persona;            // "Cliente" / "Fornitore"
    QString Scopo;              // the purpose in the library's messages
    QString SuffissoFatture;    // "" / " carico"
};
const TVarianteGenFatt& VarianteGenFatt(bool acquisto);

// The date rule: true when a note of date `nota` is left out of an invoice
// of date `fattura`. A note dated after the invoice is always left out; a
// note of the invoice's month is kept; with `limite` (LimiteDataDdtFT "1")
// a note of an earlier month is kept while the invoice is dated before the
// 15th of the month after the note's, and without it always left out.
bool DataDDTEsclusa(const QDate& nota, const QDate& fattura, bool limite);

// One rule of GENTIPODOCFATT; an empty text or a missing code stands for
// "any".
struct TRegolaTipoDoc {
    QString TipoDDT;
    std::optional<int> CodiceIva;
    QString TipoPagamento;
    QString TipoFattura;
};
// The invoice document type of a note of type `tipoDDT`, prevailing VAT
// code `iva` and payment kind `tipoPagamento` (empty or missing: absent):
// the first rule found by the six look-ups in their order, otherwise
// `predefinito` (the line's default).
QString TipoDocFattura(const std::vector<TRegolaTipoDoc>& regole, const QString& tipoDDT, std::optional<int> iva,
                       const QString& tipoPagamento, const QString& predefinito);

// One row of a note as the regularity check sees it.
struct TRigaVerifica {
    int NRiga = 0;
    bool CodiceIvaValido = false;   // a VAT code that CODIVA holds
    std::optional<double> Prezzo;   // missing: NULL
    bool ConQuantita = false;       // QUANTITAINCIFRE not NULL
    QString Descrizione, Note;
};
// The regularity of a note: the memo lines of its first failing check
// (none when it passes). `data` and `numero` as shown in the messages.
QStringList VerificaRegolarita(const TVarianteGenFatt& v, const QString& data, const QString& numero,
                               const std::vector<TRigaVerifica>& righe, bool obbligoSpese, double speseTrasporto);

// The values a group of notes shares, as texts (empty for none), in the
// order the homogeneity check compares them.
struct TDatiGruppo {
    QString TipoDoc, LettEs, ProtEsAgenziaEntrate, DataProtEsAgenziaEntrate, CodicePagamento, DecorrenzaPagamento,
        CodiceBanca, Banca, CodiceABI, CodiceCAB, NContoCorrente, CodiceAgente, Divisa, Cambio, MostraInValuta;
};
// The first field of `d` that differs from the reference (its name), empty
// when none; DataProtEsAgenziaEntrate is not compared.
QString CampoDisomogeneo(const TDatiGruppo& riferimento, const TDatiGruppo& d);
// The names of the invoice header values that differ from the reference,
// in the order of the header check; the account only when the reference
// has one other than "0".
QStringList DifferenzeTestata(const TDatiGruppo& testata, const TDatiGruppo& riferimento);

// The transfer option a customer's technical notes impose ("<RIBALT. DDT
// FATTURE=" value ">"), or `scelta` when the tag is missing or its value is
// none of the four.
int OpzioneRibaltamento(const QString& noteTecniche, int scelta);

} // namespace warf
