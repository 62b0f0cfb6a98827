#pragma once
// The warehouse settings: every key the settings window keeps in TABX, with
// where it is stored (TESTO or MEMO, company row or the user's row), the
// control that shows it and how an absent or unexpected value reads.
//
// The names live here once. Code elsewhere reads a setting through these
// constants (ChiaviPersMag::GestioneUbicazioni) and, where it wants the
// window's reading of an absent value, through Predefinito().
#include <QString>
#include <QStringList>
#include <vector>

// Every key, in the order the window writes them.
#define PERSMAG_NOMI(X)                                                                                     \
    X(AbilitaScoBasePrVendita)                                                                              \
    X(Classificazione1) X(Classificazione2) X(CollegaClass1) X(Classificazione3) X(CollegaClass2)           \
    X(Classificazione4) X(CollegaClass3) X(Classificazione5) X(CollegaClass4) X(Classificazione6)           \
    X(CollegaClass5)                                                                                        \
    X(Info1) X(Info2) X(Info3) X(Info4) X(Info5) X(Info6)                                                   \
    X(IDListStoPrVen) X(IDListStoPrPubl) X(IDFasciaScoBase) X(FasciaDefault) X(ListinoStock)                \
    X(FasciaEvidenza1) X(FasciaEvidenza2) X(FasciaEvidenza3) X(FasciaEvidenza4) X(FasciaEvidenza5)          \
    X(SommaOrdF) X(SommaPrecarichi) X(SottraiPrescarichi) X(SottraiOrdC) X(SottraiDifettosi)                \
    X(MetodoCalcoloPrezzoMedio) X(AbilitaValutaListino) X(RicalcoloPrValutaListino)                         \
    X(GestioneUbicazioni) X(AbilitaStoMovMagUbicaz) X(AbilitaNonUbicatoVirtuale)                            \
    X(AbilitaNegativiUbicazioni) X(ClassNonUbicato) X(TagNonUbicato) X(ClassUbicazioniPesanti)              \
    X(CausaleChiusura) X(CausaleApertura) X(CriteriCalcoloPrMedPonderato)                                   \
    X(NomeDittaAlternativa) X(ArchivioDittaAlternativa) X(MagazzinoDittaAlternativa)                        \
    X(FiltroRicalcoli)                                                                                      \
    X(TipoArticoloDefault) X(CodIvaDefault) X(AbilitaCliProdFinito) X(ForzaOrdIDDescAnaMag)                 \
    X(AbilitaMagMultipli) X(UDMDefault)                                                                     \
    X(CauMagRiordino) X(CauOrdRiordino) X(CauMagFornRiordino) X(RiordinoCriterio) X(RiordinoCodRiport)      \
    X(LineaRiordOrdF) X(TipoDocRiordOrdF) X(PortoRiordOrdF)                                                 \
    X(AspettoAnagrafica) X(ModalitaFornMag) X(TipoArtDistLav) X(TipoLavorazioni) X(TipoQtaVendita)          \
    X(AbilitaStoProFo) X(LineaStoProFo) X(VersioneDistArt) X(AspettoMagCalz) X(QPresenteTuttiMag)           \
    X(RicalcoloDaPrInVal) X(MinimizzaRicalcSer) X(AbilitaModTipoArt) X(ImpegnaArtStatus2)                   \
    X(SegnalazioneEquivalenze) X(RitardoSegnalazioneEquivalenze) X(DecimaliInDistinta)                      \
    X(AbilitaInfoAggAnaMag) X(AbilitaDistMul) X(AbilitaSemilavorati) X(AbilitaTagBrivon)                    \
    X(ImmaginiCollegateA)                                                                                   \
    X(InfoUDM2) X(InfoCoefficienteConvUDM2) X(InfoPrezzoUnitarioUDM2) X(InfoLivelloConversioneUDM2)         \
    X(UtilizzoEstCod)                                                                                       \
    X(TipoPrezzoInDistinte) X(AbilitaConvMLHInfo4)                                                          \
    X(CompCodAbilitaPrefisso) X(CompCodAbilitaCodCli) X(CompCodAbilitaClass1) X(CompCodAbilitaClass2)       \
    X(CompCodAbilitaClass3) X(CompCodAbilitaClass4) X(CompCodAbilitaClass5) X(CompCodAbilitaClass6)         \
    X(CompCodAbilitaClass7) X(CompCodAbilitaClass8) X(CompCodPrefisso) X(CompCodNCarCli) X(CompSeriali)     \
    X(CompSerialiConsideraClass) X(CompSerialiCod3p3p3) X(PrecodiceObbligatorio) X(CompCodAbilitaID)        \
    X(CompCodNCarID) X(CompCodAbilitaInfo1) X(AbilitaPag2AnaMag)                                            \
    X(Classificazione7) X(Classificazione8) X(CollegaClass7) X(Classificazione9) X(Classificazione10)       \
    X(Classificazione11) X(Classificazione12) X(Classificazione13) X(Classificazione14)                     \
    X(Classificazione15) X(Classificazione16)                                                               \
    X(Info7) X(Info8) X(Info9) X(Info10) X(Info11) X(Info12) X(Info13) X(Info14) X(Info15) X(Info16)        \
    X(FiltroAnaMagCampo) X(FiltroAnaMagValore) X(FiltroAnaMagAbilita)                                       \
    X(FastDDTUpperCase)

namespace warf {

// How the window shows and stores a key.
enum class TipoChiavePersMag {
    Interruttore,       // check box; checked only for "1"; written "1"/"0"
    InterruttoreLargo,  // check box; checked for any text but "" and "0"
    Testo,              // line edit, the text as typed
    Memo,               // multi-line edit (the recalculation filter)
    Intero,             // line edit holding a whole number, written only when filled
    Scelta,             // radio group: item i stores Valori[i]; anything else shows item 0
    Combo,              // combo box storing the shown item text
    ComboCodice,        // combo of descriptions storing the code of the chosen item
    Spin,               // spin edit storing its text; absent or not a number shows Minimo
};

enum class ColonnaTabX { Testo, Memo };

struct TChiavePersMag {
    const char* Nome;
    ColonnaTabX Colonna;
    bool PerUtente;
    TipoChiavePersMag Tipo;
    int Pagina;               // page of the window, 0 to 10
    QString Controllo;        // object name of the control
    QString Didascalia;       // check box caption, radio title, caption button of an editor
    QStringList Voci;         // items of a radio group or of a fixed combo
    QStringList Valori;       // stored values of the radio items, in item order
    int Minimo = 0, Massimo = 0;  // spin bounds
    // Where the window shows it: the group (object name, see Gruppi()), a
    // note shown above its row, and the key on whose row it sits (empty: a
    // row of its own).
    QString Gruppo;
    QStringList Nota;
    QString Accanto;
    QString Pulsante() const;     // object name of the caption button
};

// A group of controls of a page: a captioned frame (or, without a caption,
// a plain block) inside the page or inside another group, with the notes
// shown at its top. Top-level groups stand in the page column given.
struct TGruppoPersMag {
    QString Nome;
    int Pagina;
    int Colonna;
    QString Padre;
    QString Didascalia;
    QStringList Note;
};

namespace ChiaviPersMag {

#define PERSMAG_COSTANTE(n) inline constexpr char n[] = #n;
PERSMAG_NOMI(PERSMAG_COSTANTE)
#undef PERSMAG_COSTANTE

// Every key, in writing order.
const std::vector<TChiavePersMag>& Tutte();
// Every group, pages in order and each page's groups in display order (an
// enclosing group before the groups inside it).
const std::vector<TGruppoPersMag>& Gruppi();
// The group of a page that holds what no other group holds.
QString GruppoPagina(int pagina);
// The key of that name; nullptr when it is not a warehouse setting.
const TChiavePersMag* Trova(const QString& nome);
// The stored form of what the window shows for an absent value: "0" for a
// switch, the first item's value for a radio group, the lower bound for a
// spin, empty otherwise. Empty for a name that is not a setting.
QString Predefinito(const QString& nome);

// The window's reading of a stored value: the index of the radio item, the
// checked state of a switch, the spin value.
int IndiceScelta(const TChiavePersMag& chiave, const QString& valore);
bool Acceso(const TChiavePersMag& chiave, const QString& valore);
int ValoreSpin(const TChiavePersMag& chiave, const QString& valore);

} // namespace ChiaviPersMag

} // namespace warf
