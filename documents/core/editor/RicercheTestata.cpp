/*
 * Gathers the searches, decodings and checks that document header pages share for banks, payments,
 * VAT codes and vehicles. The searches fill in a TZynRicerca, run it and write the caller's code
 * only when something was chosen, so a cancelled search leaves the header as it was. The decodings
 * either use a query supplied by the caller or open a short read transaction of their own on the
 * company archive. Nothing here writes to the database; the vehicle functions do write into the
 * header's edit boxes.
 */
#include "documents/core/editor/RicercheTestata.h"

#include <QLineEdit>

#include "documents/core/lert/DMLert.h"
#include "documents/core/lista/PaginaLista.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/hooks/DataModuleAzinel.h"
#include "framework/search/RicercaDialoghi.h"
#include "framework/search/RichiestaRicerca.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/util/CodiceIntero.h"
#include "platform/db/Query.h"

namespace warf {

namespace {

constexpr int kSituazioneBanca = 41, kGrigliaBanca = 42;
constexpr int kSituazionePagamento = 53, kGrigliaPagamento = 54;
constexpr int kSituazioneCodIva = 43, kGrigliaCodIva = 44;
constexpr int kLunghezzaBanca = 55;

// Turns a NULL column into an empty string, so callers need no null test of their own.
QString testo(plat::Query& q, int i) { return q.field(i)->isNull() ? QString() : q.field(i)->asString(); }

} // namespace

// The cut comes after the agency is appended, so a long description pushes the agency out. With 50
// characters of description, " Ag. " fills the remaining 5 and the agency itself is lost.
QString NomeBancaTestata(const QString& descrizione, const QString& agenzia)
{
    const QString nome = agenzia.isEmpty() ? descrizione : descrizione + QStringLiteral(" Ag. ") + agenzia;
    return nome.left(kLunghezzaBanca);
}

// Leaves `banca` untouched when it returns false, so a caller that wants empty boxes must clear
// them itself. The 55-character cut is applied only with `conAgenzia`.
bool LeggiBancaTestata(plat::Query& q, const QString& codice, TBancaTestata& banca, bool conAgenzia)
{
    // Banks are keyed by whole numbers: any other code names none.
    const std::optional<int> chiave = CodiceIntero(codice);
    if (!chiave) return false;
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT DESCRIZIONE, AGENZIA, CODICEBANCAABI, CODICESPORTELLOCAB, CONTO FROM BANCHE "
                                     "WHERE CODICE = :C"),
                      {{QStringLiteral("C"), *chiave}});
    q.open();
    const bool trovata = !q.eof();
    if (trovata)
        banca = {conAgenzia ? NomeBancaTestata(testo(q, 0), testo(q, 1)) : testo(q, 0), testo(q, 2), testo(q, 3),
                 testo(q, 4)};
    // Closed on both outcomes, since the query belongs to the caller, who may run another
    // statement on it.
    q.close();
    return trovata;
}

bool RicercaBancaTestata(TTabXForm* contesto, int progetto, const QString& corrente, QString& codice)
{
    if (!contesto) return false;
    TZynRicerca r;
    PreparaRicerca(r, QStringLiteral("BANCHE"), progetto, kSituazioneBanca, kGrigliaBanca,
                   {{QStringLiteral("CODICE"), QStringLiteral("Codice")},
                    {QStringLiteral("CONTO"), QStringLiteral("Conto")},
                    {QStringLiteral("DESCRIZIONEESTESA"), QStringLiteral("Descr. Est.")},
                    {QStringLiteral("CODICEBANCAABI"), QStringLiteral("Cod. Banca ABI")},
                    {QStringLiteral("CODICESPORTELLOCAB"), QStringLiteral("Cod. Sport. CAB")}},
                   QStringLiteral("CODICE"), QStringLiteral("CODICE"), corrente);
    r.IBDatabase = 1;   // the company archive
    QString risposta;
    // The answer goes into a local variable first: `codice` keeps its old value when the search
    // fails or nothing is chosen.
    if (!EseguiRicerca(r, contesto->GetNumUser(), risposta) || risposta.isEmpty()) return false;
    codice = risposta;
    return true;
}

bool RicercaPagamentoTestata(TDataModuleLert* modulo, TTabXForm* contesto, bool contabilitaInterna,
                             const QString& corrente, QString& codice, bool conFunzioneEsterna)
{
    TDataModuleAzinel* azinel = modulo ? modulo->ModuloAzinel : nullptr;
    // This branch comes before the context test because the hook does not use `contesto`, so it
    // can answer even when that is null.
    if (conFunzioneEsterna && !contabilitaInterna && azinel && azinel->FunzioneEsternaAbilitata(5)) {
        codice = azinel->RicercaPagamentEst(corrente);
        // True even for an empty answer, which the caller then puts in the box. The universal
        // search below treats an empty answer as no choice.
        return true;
    }
    if (!contesto) return false;
    // Without a module there is no project to ask for, and 202 is used.
    const int progetto = modulo ? modulo->CodiceProgetto : 202;
    TZynRicerca r;
    PreparaRicerca(r, QStringLiteral("PAGAMENT"), progetto, kSituazionePagamento, kGrigliaPagamento,
                   {{QStringLiteral("CODICE"), QStringLiteral("Codice")},
                    {QStringLiteral("DESCRIZIONE"), QStringLiteral("Descrizione")}},
                   QStringLiteral("CODICE"), QStringLiteral("CODICE"), corrente);
    r.IBDatabase = 1;
    QString risposta;
    if (!EseguiRicerca(r, contesto->GetNumUser(), risposta) || risposta.isEmpty()) return false;
    codice = risposta;
    return true;
}

bool RicercaCodIvaTestata(TTabXForm* contesto, int progetto, const QString& corrente, QString& codice)
{
    if (!contesto) return false;
    TZynRicerca r;
    PreparaRicerca(r, QStringLiteral("CODIVA"), progetto, kSituazioneCodIva, kGrigliaCodIva,
                   {{QStringLiteral("CODICE"), QStringLiteral("Codice")},
                    {QStringLiteral("ALIQUOTA"), QStringLiteral("Aliquota")},
                    {QStringLiteral("DESCRIZIONERIDOTTA"), QStringLiteral("Descr. Ridotta")},
                    {QStringLiteral("DESCRIZIONEESTESA"), QStringLiteral("Descr. Estesa")}},
                   QStringLiteral("CODICE"), QStringLiteral("CODICE"), corrente);
    QString risposta;
    // The answer is trimmed before it is tested, so one made of blanks counts as no choice and
    // cannot overwrite `codice`.
    if (!EseguiRicerca(r, contesto->GetNumUser(), risposta) || risposta.trimmed().isEmpty()) return false;
    codice = risposta.trimmed();
    return true;
}

QString DescrizioneCodIvaTestata(TTabXForm* contesto, const QString& codice)
{
    const std::optional<int> chiave = CodiceIntero(codice);
    // Tested before the transaction starts, so a missing context or a code that is not a whole
    // number costs no database access.
    if (!contesto || !chiave) return QString();
    plat::Transaction tr;
    AvviaLetturaPropria(contesto, tr);
    QString descrizione;
    {
        plat::Query q(&contesto->IBDatabase1, &tr);
        ImpostaIstruzione(q, QStringLiteral("SELECT DESCRIZIONEESTESA FROM CODIVA WHERE CODICE = :C"),
                          {{QStringLiteral("C"), *chiave}});
        q.open();
        if (!q.eof()) descrizione = testo(q, 0);
        q.close();
    }
    tr.commit();
    return descrizione;
}

// The position in the array is the position in the SELECT list: 0 is MARCA, 3 is TARGA, 6 is
// DATAINIZIOGARANZIA. Adding or moving a column means changing the size of TDatiVeicolo, the loop
// bound and the callers' indexes together.
TDatiVeicolo LeggiDatiVeicolo(TTabXForm* contesto, const QString& codice)
{
    TDatiVeicolo dati;
    if (!contesto || codice.isEmpty()) return dati;
    plat::Transaction tr;
    AvviaLetturaPropria(contesto, tr);
    {
        plat::Query q(&contesto->IBDatabase1, &tr);
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT MARCA, MODELLO, VERSIONE, TARGA, TELAIO, TIPOMOTORE, DATAINIZIOGARANZIA "
                                         "FROM VEICOLI WHERE CODICEVEICOLO = :CODICE"),
                          {{QStringLiteral("CODICE"), codice}});
        q.open();
        if (!q.eof())
            for (int i = 0; i < 7; ++i) dati[static_cast<size_t>(i)] = testo(q, i);
        q.close();
    }
    tr.commit();
    return dati;
}

// Selects a constant because only the presence of a row matters; no column of the vehicle is read.
bool VeicoloEsistente(TTabXForm* contesto, const QString& codice)
{
    if (!contesto || codice.isEmpty()) return false;
    plat::Transaction tr;
    AvviaLetturaPropria(contesto, tr);
    bool esiste = false;
    {
        plat::Query q(&contesto->IBDatabase1, &tr);
        ImpostaIstruzione(q, QStringLiteral("SELECT 1 FROM VEICOLI WHERE CODICEVEICOLO = :CODICE"),
                          {{QStringLiteral("CODICE"), codice}});
        q.open();
        esiste = !q.eof();
        q.close();
    }
    tr.commit();
    return esiste;
}

QString ErroreVeicoloTestata(TDataModuleLert* modulo, const QString& veicolo, const QString& cliente)
{
    if (veicolo.isEmpty() || !modulo) return QString();
    // Existence is tested first: an unknown code would otherwise be reported as a vehicle of
    // another customer.
    if (!VeicoloEsistente(modulo->Contesto(), veicolo)) return QStringLiteral("Attenzione: codice veicolo inesistente");
    // Compared exactly, with no trimming, so `cliente` must be written as the module returns it. A
    // vehicle without customer passes only if `cliente` is empty too.
    if (modulo->DecodificaClienteVeicolo(veicolo) != cliente)
        return QStringLiteral("Attenzione: il veicolo è collegato ad un altro cliente");
    return QString();
}

bool AgganciaVeicoloTestata(TDataModuleLert* modulo, QLineEdit* codiceVeicolo, QString& agganciato,
                            QLineEdit* codiceCliente)
{
    // Remembered before the early return, so clearing the vehicle box also clears the hooked code
    // while the customer box keeps its text.
    agganciato = codiceVeicolo->text();
    if (agganciato.isEmpty() || !modulo) return false;
    const QString cliente = modulo->DecodificaClienteVeicolo(agganciato);
    codiceCliente->setText(cliente);
    return !cliente.isEmpty();
}

bool RicercaVeicoloTestata(TRichiestaApertura& r, QLineEdit* codiceVeicolo)
{
    if (!ApriFinestra(Finestre::RicercaVeicolo, r) || !r.Scelto) return false;
    // The focus is requested before the text is set, so handlers of the box's textChanged signal
    // run after that request. An answer without CODICEVEICOLO empties the box.
    codiceVeicolo->setFocus();
    codiceVeicolo->setText(r.Valori[QStringLiteral("CODICEVEICOLO")].toString());
    return true;
}

} // namespace warf
