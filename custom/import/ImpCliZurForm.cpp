/*
 * Imports customers and their shops from a ";" file into CLIENTI, and copies the shops into the
 * agents' destinations in P_DEST. An import makes two working passes: codiciSospesi records the
 * customer codes of the suspended lines, then Importa handles the remaining lines, replacing first
 * the billing customer and then the shop. The two column tables decide how fields become values,
 * and their first entry serves as the row's key. The synchronisation is a separate command that
 * reads CLIENTI and rebuilds the destinations agent by agent, committing after each one.
 */
#include "custom/import/ImpCliZurForm.h"

#include <QHBoxLayout>
#include <QSet>
#include <map>
#include <QVBoxLayout>

#include "framework/db/AmbitoScrittura.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

using S = SegnapostoVuoto;

// The field that marks a suspended line, and its mark.
constexpr int kCampoSospeso = 24;
const QString kSospeso = QStringLiteral("1");

// A credit limit written with thousands dots and the decimal comma.
QString fido(const QString& v)
{
    QString t = v;
    // The dots must go before the comma is turned into one: "1.234,56" becomes "1234,56" and then
    // "1234.56". In the opposite order the decimal point would be removed as well, leaving
    // "123456".
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t;
}

// The block flag: "N" and "Y" as "0" and "1", any other text as it is.
QString blocco(const QString& v)
{
    // Only the capital letters are translated. An empty flag passes through unchanged and is
    // stored as NULL by its column's settings.
    if (v == QStringLiteral("N")) return QStringLiteral("0");
    if (v == QStringLiteral("Y")) return QStringLiteral("1");
    return v;
}

// The price band's code; a name written otherwise has none.
QString fascia(const QString& v)
{
    // The position in this list is the stored code: "ITALIA" gives 1, "EXTRA UE" 3, "GB" 5.
    // Reordering it changes the meaning of codes already stored, and a new name also needs the
    // loop's bound raised. The match is exact, and the empty result for an unknown name ends up as
    // NULL.
    static const char* const fasce[] = {"ITALIA", "UE", "EXTRA UE", "USA", "GB"};
    for (int i = 0; i < 5; ++i)
        if (v == QLatin1String(fasce[i])) return QString::number(i + 1);
    return QString();
}

// A text column of the file: quote to "´", cut, empty as NULL.
TColonnaImport testo(const char* colonna, int campo, int larghezza, S segnaposto = S::VuotoOZero)
{
    // With the default placeholder a field holding "0" counts as empty and is stored as NULL;
    // columns where "0" is a real value must pass another one.
    return {colonna, campo, larghezza, true, true, segnaposto};
}

// Serves both billing customers and shops, since the two kinds of row share the table and its key.
const QString kEliminaCliente = QStringLiteral("DELETE FROM CLIENTI WHERE CODICE = :CODICE");

} // namespace

const std::vector<TColonnaImport>& ColonneFatturazione()
{
    // CODICE must stay first, because Importa takes front() as the billing customer's key. The
    // block flag uses S::Vuoto so that a "0" written in the file is kept and not read as empty.
    // INTESTATARIOFATTURA is not among these columns, so a billing row leaves it unset.
    static const std::vector<TColonnaImport> c{
        testo("CODICE", 8, 0),
        testo("RAGSOC", 9, 64),
        testo("INDIRIZZO", 10, 64),
        testo("CAP", 11, 10),
        testo("CITTA", 12, 64),
        testo("PROVINCIA", 13, 2),
        testo("NAZIONE", 15, 32),
        {"FIDOCONCESSO", 17, 0, false, true, S::VuotoOZero, fido},
        testo("INFO9", 33, 0),
        // Never carried by the file.
        {"INFO10", 0, 0, false, true},
        testo("INFO11", 18, 20),
        testo("INFO12", 19, 20),
        {"SEGNALAZIONE", 20, 0, true, true, S::Vuoto, blocco},
        testo("TESTOSEGNALAZIONE", 21, 32),
        {"TIPOPREZZO", 22, 0, true, true, S::Vuoto, fascia},
        testo("ZONA", 23, 0, S::Vuoto),
        testo("CODICEBANCAABI", 25, 5, S::Vuoto),
        testo("DESCRIZIONEBANCA", 26, 55, S::Vuoto),
        testo("CODICESPORTELLOCAB", 27, 5, S::Vuoto),
        testo("NCONTOCORRENTE", 28, 12, S::Vuoto),
        testo("CODICEIBAN", 29, 27, S::Vuoto),
        testo("TELEFONO1", 30, 20, S::Vuoto),
        testo("FAX", 31, 20, S::Vuoto),
        testo("EMAIL", 32, 50, S::Vuoto),
        testo("PIESTERA", 16, 16),
    };
    return c;
}

const std::vector<TColonnaImport>& ColonneNegozio()
{
    // Here too CODICE must come first. It has no placeholder, so a shop code "0" stays "0", while
    // the same text as a billing code becomes NULL. A filled INTESTATARIOFATTURA is what later
    // lets sincronizza recognise the row as a shop.
    static const std::vector<TColonnaImport> c{
        testo("CODICE", 1, 0, S::Nessuno),
        testo("RAGSOC", 2, 64),
        testo("INDIRIZZO", 3, 64),
        testo("CAP", 4, 10),
        testo("CITTA", 5, 64),
        testo("PROVINCIA", 6, 2),
        testo("NAZIONE", 7, 32),
        // The billing customer's code, treated as that customer's CODICE.
        testo("INTESTATARIOFATTURA", 8, 0),
    };
    return c;
}

QString IntestazioneClienti()
{
    // The order of the names is the field numbering used by the column tables, counted from 1:
    // CodFatturazione is the 8th, SospesoVELMORA the 24th (kCampoSospeso) and TerminiPagamento the
    // 33rd. Moving a name means changing those numbers too.
    return QStringLiteral(
        "CodNegozio;NomeNegozio;IndirizzoNegozio;CapNegozio;CittaNegozio;PvNegozio;StatoNegozio;CodFatturazione;"
        "RagioneSociale;IndirizzoFatturazione;CapFatturazione;CittaFatturazione;PvFatturazione;StatoFatturazione;"
        "DescStatoFatturazione;PartitaIva;FidoCliente;ScadenzaFido;ModalitaPagamento;PresenzaBlocco;NoteBlocco;"
        "FasciaListini;Zona;SospesoVELMORA;Abi;NomeBanca;Cab;NConto;Iban;Telefono;Fax;Email;TerminiPagamento");
}

TImpCliZurForm::TImpCliZurForm(TDataModuleBase** slotDataModule, const TStrumentoCliente& strumento, QWidget* parent)
    : TFinestraImport(slotDataModule, strumento, true, false, parent)
{
    GroupSincro = new QGroupBox(QStringLiteral("Sincro clienti store "), this);
    GroupSincro->setObjectName(QStringLiteral("GroupSincro"));
    auto* h = new QHBoxLayout(GroupSincro);
    ButtonSincronizzaUtentiStore = new QPushButton(QStringLiteral("Sincronizza clienti store"), GroupSincro);
    ButtonSincronizzaUtentiStore->setObjectName(QStringLiteral("ButtonSincronizzaUtentiStore"));
    h->addWidget(ButtonSincronizzaUtentiStore);
    h->addStretch(1);
    // Goes in just before the layout's last item: with five items the index is 4 and the former
    // last one moves to sixth place.
    Corpo->insertWidget(Corpo->count() - 1, GroupSincro);
    connect(ButtonSincronizzaUtentiStore, &QPushButton::clicked, this,
            plat::guarded([this] { ButtonSincronizzaUtentiStoreClick(); }, this));
    // Registered here so that Occupato also disables it during an import, when CLIENTI is being
    // rewritten.
    ComandoOccupato(ButtonSincronizzaUtentiStore);
    ComandiScrittura({ButtonSincronizzaUtentiStore});
}

QStringList TImpCliZurForm::RigheCampione() const { return {IntestazioneClienti()}; }

// False means that a read error stopped the pass and the user has already been told; the caller
// must then not start the second pass.
bool TImpCliZurForm::codiciSospesi(const QString& file, int n)
{
    Riepilogo(QStringLiteral("Inizio importazione"));
    int aggiunti = 0;
    TImportazioneCSV cornice = Cornice(file, n);
    cornice.Elabora = [&](const QStringList& campi, int) {
        // Fields are numbered from 1 but the list from 0, so field 24 is read at 23. On a shorter
        // line value() gives an empty text, and the line counts as not suspended. Returning true
        // moves on to the next line.
        if (campi.value(kCampoSospeso - 1) != kSospeso) return true;
        // The quotes are replaced before both the search and the insert, so the two work on the
        // same text.
        const QString codice = ApiceAcuto(campi.value(7));
        try {
            const ParametriSql c{{QStringLiteral("CODICE"), codice}};
            // Also catches a code repeated in the file: its second line finds the row added by the
            // first and leaves.
            if (Leggi(QStringLiteral("SELECT COUNT(*) FROM PS_CLIENTICODICI WHERE CODICE = :CODICE"), c).toInt() > 0)
                return true;
            // COALESCE makes the first id 1 when the table is empty.
            const int id = Leggi(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM PS_CLIENTICODICI"), {}).toInt();
            Esegui(QStringLiteral("INSERT INTO PS_CLIENTICODICI (ID, CODICE) VALUES (:ID, :CODICE)"),
                   {{QStringLiteral("ID"), id}, {QStringLiteral("CODICE"), codice}});
            // Each code is committed on its own, so a later refusal or a read error does not take
            // it back. The counter rises only after the commit has succeeded.
            Transazione().commitRetaining();
            ++aggiunti;
        } catch (const plat::DbError&) {
            Riepilogo(QStringLiteral("Impossibile aggiungere nuovo codice cliente velmora"));
        }
        return true;
    };
    const TEsitoImportazioneCSV esito = cornice.Esegui();
    if (!EsitoPassata(esito)) return false;
    Riepilogo(QStringLiteral("Clienti Velmora aggiunti: ") + QString::number(aggiunti));
    return true;
}

void TImpCliZurForm::Importa(const QString& file, int n, TInfoElabForm& info)
{
    if (!codiciSospesi(file, n)) {
        info.close();
        return;
    }
    // Both texts are built once for the run; Esegui keeps a statement prepared by its text, so the
    // lines can reuse them.
    const QString inserisciCliente = TestoInserimento(QStringLiteral("CLIENTI"), NomiColonne(ColonneFatturazione()));
    const QString inserisciNegozio = TestoInserimento(QStringLiteral("CLIENTI"), NomiColonne(ColonneNegozio()));
    int k = 0, aggiunti = 0, presenti = 0, esclusi = 0;
    // The customer codes of the archive, as this run's snapshot sees them
    // and as the run changes them: a code not among them has no row to
    // replace. The billing customers this run wrote, with their values.
    QSet<QString> codici;
    {
        plat::Statement s(&Archivio(), &Transazione());
        s.setSql(QStringLiteral("SELECT CODICE FROM CLIENTI"));
        for (s.execQuery(); !s.eof(); s.next()) codici.insert(s.field(0).asString());
        s.close();
    }
    std::map<QString, ParametriSql> scritti;
    TImportazioneCSV cornice = Cornice(file, n);
    cornice.Elabora = [&](const QStringList& campi, int riga) {
        // Suspended lines were dealt with by the first pass. Neither they nor blank lines raise k,
        // so the bar may end short of n.
        if (campi.value(kCampoSospeso - 1) == kSospeso || TImportazioneCSV::RigaVuota(campi)) return true;
        Avanza(info, ++k, n);
        // NULL when field 8 is empty or "0": the line then has no billing customer to write and
        // only its shop is handled.
        const QVariant fatturazione = ValoreColonna(ColonneFatturazione().front(), campi);
        if (!fatturazione.isNull()) {
            // The code is the table's key: at most one row to replace. A
            // customer already written by this run with the same values is
            // left as it is, which is what replacing it would leave.
            ParametriSql valori = ValoriColonne(ColonneFatturazione(), campi);
            auto scritto = scritti.find(fatturazione.toString());
            // With 30 identical lines for one billing customer, the first writes the row and the
            // other 29 only compare values, provided no shop with that code replaces it in
            // between. Each of them still raises aggiunti, which therefore counts lines handled
            // and not rows in the table.
            if (scritto != scritti.end() && scritto->second == valori) {
                ++aggiunti;
            } else {
                // Stays true when there was no old row or its deletion worked. Otherwise the
                // insert is not tried, as it would meet the key of the row still in place.
                bool libero = true;
                if (codici.contains(fatturazione.toString())) {
                    try {
                        Esegui(kEliminaCliente, {{QStringLiteral("CODICE"), fatturazione}});
                        codici.remove(fatturazione.toString());
                    } catch (const plat::DbError&) {
                        Riepilogo(QStringLiteral("Impossibile eliminare cliente ") + fatturazione.toString());
                        libero = false;
                    }
                }
                if (libero && Scrivi(inserisciCliente, valori, esclusi, riga, QStringLiteral("CLIENTI"))) {
                    ++aggiunti;
                    codici.insert(fatturazione.toString());
                    scritti[fatturazione.toString()] = std::move(valori);
                } else {
                    // Forgetting the values makes the next line with this code try the write
                    // again, where a remaining entry could pass it off as already written.
                    scritti.erase(fatturazione.toString());
                }
            }
        }
        const ParametriSql negozio{{QStringLiteral("CODICE"), ValoreColonna(ColonneNegozio().front(), campi)}};
        const QString codice = negozio.front().second.toString();
        // The shop comes second, so when its code equals the billing code it replaces the row
        // written just above. The set also holds codes inserted by this run, so presenti counts
        // those as well as the ones found in the archive at the start.
        if (codici.contains(codice)) {
            ++presenti;
            // The row with this code is about to become a shop, so the remembered billing values
            // no longer describe it; a later line for that billing customer has to write them
            // again.
            scritti.erase(codice);
            try {
                Esegui(kEliminaCliente, negozio);
                codici.remove(codice);
            } catch (const plat::DbError&) {
                Riepilogo(QStringLiteral("Impossibile eliminare il cliente ") + codice);
            }
        }
        // Unlike the billing half, this insert is tried even after a failed deletion; a refusal is
        // then counted and listed by Scrivi. The comma keeps both the set and the counter under
        // the condition.
        if (Scrivi(inserisciNegozio, ValoriColonne(ColonneNegozio(), campi), esclusi, riga, QStringLiteral("CLIENTI"))) codici.insert(codice), ++aggiunti;
        return true;
    };
    const TEsitoImportazioneCSV esito = cornice.Esegui();
    // The lines above commit nothing themselves: this pass is either committed here as a whole or,
    // after a read error, undone. The codes committed by codiciSospesi remain in both cases.
    Concludi(info, esito,
             {QStringLiteral("- Clienti e destinatari aggiunti: ") + QString::number(aggiunti),
              QStringLiteral("- Destinatari già presenti: ") + QString::number(presenti),
              QStringLiteral("- Clienti/destinatari esclusi per errore interno: ") + QString::number(esclusi)});
}

void TImpCliZurForm::ButtonSincronizzaUtentiStoreClick()
{
    if (InCorso() || !ModificaConsentita()) return;
    Occupato([this] { sincronizza(); });
}

void TImpCliZurForm::sincronizza()
{
    struct Agente {
        QVariant codice;
        QString utente;
        bool tutti;
    };
    // The agents are read into memory and the cursor closed before the first commit of the loop.
    // The upper-case user name is what fills CODICEAGE, and the deletion and the inserts must use
    // the same text. An agent classified "SuperShowroom" gets every shop, the others only those in
    // their zones.
    std::vector<Agente> agenti;
    {
        Transazione().startIfNeeded();
        plat::Statement s(&Archivio(), &Transazione());
        s.setSql(QStringLiteral("SELECT CODICE, USERNAME, CLASSIFICAZIONE1 FROM AGENTI ORDER BY CODICE"));
        // An agent without a user name has no portal access to give
        // destinations to.
        for (s.execQuery(); !s.eof(); s.next())
            if (!s.field(1).asString().trimmed().isEmpty())
                agenti.push_back({s.field(0).v, s.field(1).asString().toUpper(),
                                  s.field(2).asString() == QStringLiteral("SuperShowroom")});
        s.close();
    }
    // The rows are read by position, so the order of these eleven columns is tied to that of
    // `colonne` below.
    const QString negozi = QStringLiteral(
        "SELECT CODICE, RAGSOC, INDIRIZZO, CITTA, CAP, PROVINCIA, NAZIONE, PIESTERA, TELEFONO1, FAX, EMAIL FROM CLIENTI "
        "WHERE INTESTATARIOFATTURA IS NOT NULL");
    const QString negoziZone = negozi + QStringLiteral(" AND ZONA IN (SELECT DISTINCT ZONA FROM CLASSZONAAGE WHERE AGENTE = :AGENTE)");
    const QStringList colonne{QStringLiteral("CODICE"),    QStringLiteral("CODICEAGE"), QStringLiteral("RAGSOC"),
                              QStringLiteral("INDIRIZZO"), QStringLiteral("CITTA"),     QStringLiteral("CAP"),
                              QStringLiteral("PROVINCIA"), QStringLiteral("NAZIONE"),   QStringLiteral("PI"),
                              QStringLiteral("TELEFONO"),  QStringLiteral("FAX"),       QStringLiteral("MAIL")};
    const QString inserisci = TestoInserimento(QStringLiteral("P_DEST"), colonne);
    for (const Agente& a : agenti) {
        // One agent at a time, all or nothing: a failed insert leaves the
        // agent's old destinations in place.
        QString fallita;
        try {
            // Closes the previous work, so that the rollback in the catch undoes this agent's
            // changes and nothing earlier.
            Transazione().commitRetaining();
            Esegui(QStringLiteral("DELETE FROM P_DEST WHERE CODICEAGE = :AGE"), {{QStringLiteral("AGE"), a.utente}});
            // All the agent's rows are collected and the cursor closed before the first insert, so
            // reading and writing do not interleave.
            std::vector<ParametriSql> righe;
            {
                plat::Statement s(&Archivio(), &Transazione());
                ImpostaIstruzione(s, a.tutti ? negozi : negoziZone,
                                  a.tutti ? ParametriSql{} : ParametriSql{{QStringLiteral("AGENTE"), a.codice}});
                for (s.execQuery(); !s.eof(); s.next()) {
                    ParametriSql r{{colonne[0], s.field(0).v}, {colonne[1], a.utente}};
                    for (int i = 1; i < 11; ++i) {
                        const QVariant v = s.field(i).v;
                        // CODICEAGE sits at position 1 of the target list, so from there on the
                        // source fields shift by one: field 7, PIESTERA, goes to colonne[8], PI,
                        // and field 10, EMAIL, to colonne[11], MAIL. NULL is passed on as NULL,
                        // not as empty text.
                        r.emplace_back(colonne[i + 1], v.isNull() ? QVariant() : QVariant(ApiceAcuto(v.toString())));
                    }
                    righe.push_back(std::move(r));
                }
                s.close();
            }
            for (const ParametriSql& r : righe) {
                // Set before the insert and cleared after it, so a filled text in the catch means
                // that an insert was refused.
                fallita = inserisci;
                Esegui(inserisci, r);
                fallita.clear();
            }
            Transazione().commitRetaining();
        } catch (const plat::DbError&) {
            Annulla();
            Riepilogo(QStringLiteral("Errrore: "));
            Riepilogo(fallita.isEmpty() ? QStringLiteral("DELETE FROM P_DEST WHERE CODICEAGE = :AGE") : fallita);
            // The first failure ends the whole synchronisation: agents already done stay
            // committed, the later ones keep their old destinations and no completion message
            // appears.
            return;
        }
    }
    Informazione(QStringLiteral("Operazione completata"));
}

// Has the signature of CreaStrumento, so the tools' table can hold it as the creator of its row.
TFinestraModulo* CreaImpCliZurForm(TDataModuleBase** slot, const TStrumentoCliente& s) { return new TImpCliZurForm(slot, s); }

} // namespace warf
