#include "documents/transport_notes/rows/DistintaDDT.h"

#include "articles/bom/EsplosioneRigheKit.h"
#include "documents/core/distinte/RipDistForm.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/RigheKit.h"
#include "documents/transport_notes/rows/ComandiRigheAssistite.h"
#include "documents/transport_notes/rows/FrameDDTTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "platform/db/Query.h"
#include "platform/format/Format.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/Prezzi.h"

namespace warf {

namespace {

using distinta::TComponenteRigheKit;
using distinta::TKitInRiga;
using distinta::TModoRigheKit;

const QString S(const char* s) { return QString::fromLatin1(s); }

bool acceso(const QString& v) { return v == QLatin1String("1"); }

QString testo(plat::Query& q, const char* c)
{
    plat::Field& f = q.fieldByName(QString::fromLatin1(c));
    return f.isNull() ? QString() : f.asString();
}

double numero(plat::Query& q, const char* c)
{
    plat::Field& f = q.fieldByName(QString::fromLatin1(c));
    return f.isNull() ? 0.0 : f.asFloat();
}

// A dialog's number: 0 when empty or not a number (the dialog checks them).
double numeroCampo(const QString& t, double seVuoto = 0)
{
    double v = 0;
    return plat::strToFloat(t.trimmed(), v) ? v : seVuoto;
}

// The bill rows of an article as stored, in row order. A bill stored with
// no extension reads as one stored with "0", as the count does.
std::vector<TComponenteRigheKit> righeDistinta(plat::Query& q, const QString& codice, const QString& estensione)
{
    ImpostaIstruzione(q,
                      S("SELECT CODICECOMPONENTE, COALESCE(ESTENSIONECODICECOMP, '0') ESTENSIONECODICECOMP, "
                        "DESCRIZIONECOMPONENTE, PREZZO, QUANTITACOMPONENTE, NOSTAMPAFT FROM DISTINT "
                        "WHERE CODICEARTICOLO = :CODICE AND COALESCE(ESTENSIONECODICE, '0') = :ESTENSIONE "
                        "ORDER BY NRIGA"),
                      {{S("CODICE"), codice}, {S("ESTENSIONE"), estensione}});
    q.open();
    std::vector<TComponenteRigheKit> righe;
    for (; !q.eof(); q.next()) {
        TComponenteRigheKit c;
        c.Codice = testo(q, "CODICECOMPONENTE");
        c.Estensione = testo(q, "ESTENSIONECODICECOMP");
        c.Descrizione = testo(q, "DESCRIZIONECOMPONENTE");
        c.Prezzo = numero(q, "PREZZO");
        c.Quantita = numero(q, "QUANTITACOMPONENTE");
        c.NoStampaFt = numero(q, "NOSTAMPAFT") == 1;
        righe.push_back(c);
    }
    q.close();
    return righe;
}

int contaDistinta(plat::Query& q, const QString& codice, const QString& estensione)
{
    ImpostaIstruzione(q,
                      S("SELECT COALESCE(COUNT(*), 0) TOT FROM DISTINT WHERE CODICEARTICOLO = :CODICE "
                        "AND COALESCE(ESTENSIONECODICE, '0') = :ESTENSIONE"),
                      {{S("CODICE"), codice}, {S("ESTENSIONE"), estensione}});
    q.open();
    const int n = q.eof() ? 0 : int(numero(q, "TOT"));
    q.close();
    return n;
}

// The component's register unit and VAT code (an extension "0" is none).
void anagraficaComponente(plat::Query& q, TComponenteRigheKit& c)
{
    ImpostaIstruzione(q, S("SELECT UDM, CODIVA FROM ANAMAG WHERE CODICE = :CODICE AND COALESCE(ESTENSIONE, '') = :ESTENSIONE"),
                      {{S("CODICE"), c.Codice}, {S("ESTENSIONE"), c.Estensione}});
    q.open();
    c.InAnagrafica = !q.eof();
    if (c.InAnagrafica) {
        c.Udm = testo(q, "UDM");
        const plat::Field& iva = q.fieldByName(S("CODIVA"));
        c.CodIva = iva.isNull() ? QVariant() : QVariant(iva.asInteger());
    }
    q.close();
}

QString campoRiga(plat::MemTable& t, const char* c)
{
    const plat::Field* f = t.findField(QString::fromLatin1(c));
    return f && !f->isNull() ? f->asString() : QString();
}

} // namespace

QString FasciaCliente(plat::Database& db, plat::Transaction& tr, const QString& cliente)
{
    tr.startIfNeeded();
    plat::Query q(&db, &tr);
    ImpostaIstruzione(q, S("SELECT TIPOPREZZO, INTESTATARIOFATTURA FROM CLIENTI WHERE CODICE = :CODICE"),
                      {{S("CODICE"), cliente}});
    q.open();
    QString fascia, intestatario;
    if (!q.eof()) {
        fascia = testo(q, "TIPOPREZZO").trimmed();
        intestatario = testo(q, "INTESTATARIOFATTURA").trimmed();
    }
    q.close();
    if (fascia.isEmpty()) fascia = S("0");
    if (fascia == QLatin1String("0") && !intestatario.isEmpty()) {
        ImpostaIstruzione(q, S("SELECT TIPOPREZZO FROM CLIENTI WHERE CODICE = :CODICE"), {{S("CODICE"), intestatario}});
        q.open();
        if (!q.eof() && !testo(q, "TIPOPREZZO").trimmed().isEmpty()) fascia = testo(q, "TIPOPREZZO").trimmed();
        q.close();
    }
    return fascia.isEmpty() ? S("0") : fascia;
}

bool ScontiSpeciali(plat::Database& db, plat::Transaction& tr, const QString& fascia, const QString& codice,
                    const QString& estensione, double quantita, double sconti[3])
{
    bool ok = false;
    const int idFascia = fascia.trimmed().toInt(&ok);
    if (!ok) return false;
    tr.startIfNeeded();
    plat::Query q(&db, &tr);
    ImpostaIstruzione(q, S("SELECT LISTINOSCONTISPEC FROM FASCESC WHERE ID = :ID"), {{S("ID"), idFascia}});
    q.open();
    const QString lista = q.eof() ? QString() : testo(q, "LISTINOSCONTISPEC").trimmed();
    q.close();
    if (lista.isEmpty()) return false;
    ImpostaIstruzione(q,
                      S("SELECT SCONTO1, SCONTO2, SCONTO3 FROM APPLICASCONTISPECIALI(:FASCIA, :CODICE, :ESTENSIONE, "
                        ":QUANTITA, :DATA)"),
                      {{S("FASCIA"), idFascia},
                       {S("CODICE"), codice},
                       {S("ESTENSIONE"), estensione},
                       {S("QUANTITA"), quantita},
                       {S("DATA"), QDateTime::currentDateTime()}});
    q.open();
    if (!q.eof()) {
        sconti[0] = numero(q, "SCONTO1");
        sconti[1] = numero(q, "SCONTO2");
        sconti[2] = numero(q, "SCONTO3");
    }
    q.close();
    return true;
}

void CercaDistinta(TFrameDDTTestoEdit& f)
{
    TDataModuleLert* dm = f.ModuloDocumenti;
    if (!dm || !f.SlotContesto || !*f.SlotContesto || !f.Righe()) return;
    if (!dm->AbilitaTagSpecialiDistinte || acceso(dm->ValoreTabX(S("DisabilitaDistinteDDT"), false))) return;
    TTabXForm* ctx = *f.SlotContesto;

    TKitInRiga k;
    k.CodiceDigitato = f.EditCodiceArticolo->text();
    k.EstensioneDigitata = f.EditEstensione->text();
    if (k.CodiceDigitato.isEmpty()) return;
    const QString est0 = k.EstensioneDigitata.isEmpty() ? S("0") : k.EstensioneDigitata;

    // The kit's record: its VAT code, and its band price when the band
    // answers.
    TArticolo articolo;
    articolo.Codice = k.CodiceDigitato;
    articolo.Estensione = k.EstensioneDigitata;
    QString messaggio;
    dm->DecodificaArticolo(articolo, messaggio);
    k.CodIvaKit = articolo.CodIva;

    ctx->IBTransaction1.startIfNeeded();
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    ImpostaIstruzione(q,
                      S("SELECT DESCRIZIONE1, UDM, NOTE, PREZZOVENDITA, TIPOARTICOLO FROM ANAMAG WHERE CODICE = :CODICE "
                        "AND COALESCE(ESTENSIONE, '0') = :ESTENSIONE"),
                      {{S("CODICE"), k.CodiceDigitato}, {S("ESTENSIONE"), est0}});
    q.open();
    const bool inAnagrafica = !q.eof();
    k.DescrizioneKit = inAnagrafica ? testo(q, "DESCRIZIONE1") : QString();
    k.UdmKit = inAnagrafica ? testo(q, "UDM") : QString();
    const QString noteKit = inAnagrafica ? testo(q, "NOTE") : QString();
    const double prezzoVendita = inAnagrafica ? numero(q, "PREZZOVENDITA") : 0.0;
    const QString tipo = inAnagrafica ? testo(q, "TIPOARTICOLO").trimmed() : QString();
    q.close();
    if (acceso(dm->ValoreTabX(S("CasiEsplDistArt"), false)) && tipo != QLatin1String("K")) return;

    k.PrezzoKit = dm->ModuloMagazzino && dm->ModuloMagazzino->PrezzoArticolo(f.CodiceClienteDoc, f.EditDataDoc->text(),
                                                                             f.EditQuantita->text(), f.AgenteDoc, articolo)
                      ? articolo.PrezzoVendita
                      : prezzoVendita;
    const double quantita = numeroCampo(f.EditQuantita->text(), 1);
    ctx->IBTransaction1.startIfNeeded();
    if (contaDistinta(q, k.CodiceDigitato, est0) <= 0) return;

    TRipDistForm dialogo(&f, ctx, k.CodiceDigitato, est0, f.CodiceClienteDoc);
    dialogo.EditCodiceArticolo->setText(k.CodiceDigitato);
    dialogo.EditEstensioneCodice->setText(est0);
    dialogo.EditQuantita->setText(plat::floatToStr(quantita));
    for (QLineEdit* e : {dialogo.EditSconto1, dialogo.EditSconto2, dialogo.EditSconto3}) e->clear();
    double speciali[3] = {0, 0, 0};
    const QString fascia = FasciaCliente(ctx->IBDatabase1, ctx->IBTransaction1, f.CodiceClienteDoc);
    if (ScontiSpeciali(ctx->IBDatabase1, ctx->IBTransaction1, fascia, k.CodiceDigitato, est0, quantita, speciali)) {
        dialogo.EditSconto1->setText(plat::floatToStr(speciali[0]));
        dialogo.EditSconto2->setText(plat::floatToStr(speciali[1]));
        dialogo.EditSconto3->setText(plat::floatToStr(speciali[2]));
    }
    dialogo.showModal();
    const TModoRigheKit modo = distinta::ModoRigheKitDaScelta(dialogo.Scelta);
    if (modo == TModoRigheKit::Annulla) return;

    plat::MemTable& righe = f.TableTesto();
    k.CodiceRiga = campoRiga(righe, "CODICEARTICOLO");
    k.EstensioneRiga = campoRiga(righe, "ESTENSIONECODICE");
    k.CodIvaDocumento = f.CodIvaDefaultDoc;
    k.Quantita = numeroCampo(dialogo.EditQuantita->text(), quantita);
    k.Sconto1 = numeroCampo(dialogo.EditSconto1->text());
    k.Sconto2 = numeroCampo(dialogo.EditSconto2->text());
    k.Sconto3 = numeroCampo(dialogo.EditSconto3->text());
    if (static_cast<int>(modo) >= 6) k.Provvigione = numeroCampo(dialogo.EditProvvigione->text());
    k.DescrStdArticoliComposti = dm->DescrStdArticoliComposti;
    k.CodCompNullo = dm->CodCompNulloInDistinta;
    k.EstCompNullo = dm->EstCompNulloInDistinta;

    std::vector<TComponenteRigheKit> componenti;
    bool sottoKit = false;
    if (static_cast<int>(modo) <= 5) {
        plat::MemTable& m = dialogo.MemTabDist;
        for (m.first(); !m.eof(); m.next()) {
            TComponenteRigheKit c;
            c.Codice = m.fieldByName(S("CodiceComponente")).asString();
            c.Estensione = m.fieldByName(S("EstensioneCodiceComp")).asString();
            c.Descrizione = m.fieldByName(S("DescrizioneComponente")).asString();
            c.Quantita = m.fieldByName(S("QuantitaComponente")).asFloat();
            c.Selezionato = m.fieldByName(S("Sel")).asString() == QLatin1String("1");
            c.NoStampaFt = m.fieldByName(S("NoStampaFt")).asInteger() == 1;
            componenti.push_back(c);
        }
    } else if (modo != TModoRigheKit::SenzaEsplosione) {
        ctx->IBTransaction1.startIfNeeded();
        componenti = righeDistinta(q, k.CodiceDigitato, est0);
        // A kit of one inner kit: the inner kit's own components, priced by
        // the band the kit's notes name.
        if (componenti.size() == 1 && contaDistinta(q, componenti[0].Codice, componenti[0].Estensione) > 0) {
            const TComponenteRigheKit interno = componenti[0];
            componenti = righeDistinta(q, interno.Codice, interno.Estensione);
            sottoKit = true;
        }
        const QString fasciaKit = sottoKit ? distinta::FasciaRiferimento(noteKit) : QString();
        for (TComponenteRigheKit& c : componenti) {
            // "0" is how a bill stores a component without extension.
            if (c.Estensione == QLatin1String("0")) c.Estensione.clear();
            if (c.Codice.isEmpty()) continue;
            anagraficaComponente(q, c);
            if (sottoKit)
                c.PrezzoFascia = double(f.PrezzoArticoloFascie(fasciaKit, c.Codice, c.Estensione,
                                                               plat::floatToStr(c.Quantita), f.AgenteDoc));
        }
    }

    ScriviRigheKit(f.Comandi()->Scrittura(), distinta::EsplodiRigheKit(modo, k, componenti, sottoKit),
                   [&f](const QString& c, const QString& e) { return f.AgganciaArticoloByCodice(c, e); });
}

} // namespace warf
