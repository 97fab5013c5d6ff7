#!/usr/bin/env python3
# Writes the story screens' picture layers, assets/art/stories/<Difficulty>/<Layer>.svg:
# the place, the skunks, the friend, the stink cloud and the joy at the end, each a
# full 1920x1080 frame so that the layers line up. Every tale keeps its skunks on the
# left, the friend on the right (feet on y 760) and the cloud's resting place over
# little Pip (740, 430), where game/flow/story_screens.cpp turns and moves them.
# The SVGs are committed; run this after changing a drawing here.
import os, math
ROOT=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'art', 'stories')
W,H=1920,1080
INK='#28263A'; SNOW='#FAFAF6'; PINK='#F596AA'; FEET='#3C3A46'
GROUND=760
def svg(body, defs=''):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">\n'
            + (f'<defs>{defs}</defs>\n' if defs else '') + body + '\n</svg>\n')
def g(content, x=0, y=0, s=1.0, flip=False, extra=''):
    sx = -s if flip else s
    return f'<g transform="translate({x} {y}) scale({sx} {s}){extra}">{content}</g>'
def eyes(dx, y, r, open_=True, look=0):
    out=''
    for sx in (-1,1):
        x=sx*dx
        if open_:
            out+=f'<circle cx="{x}" cy="{y}" r="{r}" fill="#FFFFFF"/>'
            out+=f'<circle cx="{x+look}" cy="{y+1}" r="{r*0.62:.1f}" fill="#1E181C"/>'
            out+=f'<circle cx="{x+look+r*0.25:.1f}" cy="{y-r*0.3:.1f}" r="{r*0.24:.1f}" fill="#FFFFFF"/>'
        else:
            out+=f'<path d="M {x-r} {y} Q {x} {y+r*0.9:.1f} {x+r} {y}" fill="none" stroke="#1E181C" stroke-width="{max(3,r*0.3):.1f}" stroke-linecap="round"/>'
    return out
def smile(y, w, colour='#1E181C', sw=4):
    return f'<path d="M {-w} {y} Q 0 {y+w*0.8:.1f} {w} {y}" fill="none" stroke="{colour}" stroke-width="{sw}" stroke-linecap="round"/>'
def cheeks(dx,y,r):
    return ''.join(f'<ellipse cx="{sx*dx}" cy="{y}" rx="{r}" ry="{r*0.65:.1f}" fill="{PINK}" opacity="0.55"/>' for sx in (-1,1))

def skunk(hat=False, beard=False, wand=False, eyes_open=True):
    tail=(f'<path d="M 45 -55 C 140 -60 175 -170 135 -250 C 110 -300 40 -300 35 -250 C 32 -215 75 -200 80 -160 C 85 -120 60 -95 30 -85 Z" fill="{INK}"/>'
          f'<path d="M 70 -110 C 105 -140 110 -200 95 -240 C 88 -260 70 -268 60 -262 C 80 -230 85 -170 62 -120 Z" fill="{SNOW}"/>'
          f'<ellipse cx="88" cy="-262" rx="38" ry="30" fill="{SNOW}"/>')
    body=(f'<ellipse cx="0" cy="-72" rx="72" ry="66" fill="{INK}"/>'
          f'<path d="M -22 -128 C -30 -90 -26 -40 -14 -20 L 14 -20 C 26 -40 30 -90 22 -128 Z" fill="{SNOW}" opacity="0.95"/>'
          f'<ellipse cx="-38" cy="-8" rx="26" ry="13" fill="{FEET}"/><ellipse cx="38" cy="-8" rx="26" ry="13" fill="{FEET}"/>')
    head=(f'<circle cx="-42" cy="-196" r="19" fill="{INK}"/><circle cx="-42" cy="-196" r="9" fill="{PINK}"/>'
          f'<circle cx="42" cy="-196" r="19" fill="{INK}"/><circle cx="42" cy="-196" r="9" fill="{PINK}"/>'
          f'<circle cx="0" cy="-150" r="60" fill="{INK}"/>'
          f'<path d="M -9 -208 C -12 -180 -10 -165 0 -158 C 10 -165 12 -180 9 -208 Z" fill="{SNOW}"/>'
          f'<ellipse cx="0" cy="-124" rx="28" ry="19" fill="#4A4656"/>'
          f'<ellipse cx="0" cy="-134" rx="11" ry="8" fill="{PINK}"/>'
          + eyes(24,-156,14,eyes_open) + cheeks(40,-128,10) + smile(-118,12,'#FAFAF6',3.5))
    extra=''
    if beard:
        extra+=f'<path d="M -30 -118 C -28 -70 -8 -55 0 -48 C 8 -55 28 -70 30 -118 C 15 -108 -15 -108 -30 -118 Z" fill="{SNOW}"/>'
        extra+=f'<path d="M -40 -178 Q -24 -188 -10 -178" stroke="{SNOW}" stroke-width="6" fill="none" stroke-linecap="round"/><path d="M 40 -178 Q 24 -188 10 -178" stroke="{SNOW}" stroke-width="6" fill="none" stroke-linecap="round"/>'
        extra+=f'<ellipse cx="0" cy="-134" rx="11" ry="8" fill="{PINK}"/>'
    if hat:
        extra+=('<path d="M -78 -196 Q 0 -222 78 -196 L 64 -186 Q 0 -204 -64 -186 Z" fill="#2E3C94"/>'
                '<path d="M -56 -200 L 10 -360 Q 20 -380 34 -372 L 54 -200 Q 0 -214 -56 -200 Z" fill="#3B4CA8"/>'
                + star(5,-300,16,'#FFE36E') + star(-18,-240,10,'#FFE36E') + star(30,-250,8,'#FFF3B0'))
    if wand:
        extra+=('<path d="M -60 -70 L -150 -180" stroke="#8A5A3C" stroke-width="10" stroke-linecap="round"/>'
                + star(-156,-190,24,'#FFE36E') + '<ellipse cx="-62" cy="-72" rx="18" ry="14" fill="#3C3A46"/>')
    return tail+body+head+extra

def star(x,y,r,colour,points=5):
    pts=[]
    for i in range(points*2):
        a=-math.pi/2+i*math.pi/points
        rr=r if i%2==0 else r*0.45
        pts.append(f'{x+rr*math.cos(a):.1f},{y+rr*math.sin(a):.1f}')
    return f'<polygon points="{" ".join(pts)}" fill="{colour}"/>'
def sparkle(x,y,r,colour='#FFE36E'):
    d=f'M {x} {y-r} Q {x+r*0.18:.1f} {y-r*0.18:.1f} {x+r} {y} Q {x+r*0.18:.1f} {y+r*0.18:.1f} {x} {y+r} Q {x-r*0.18:.1f} {y+r*0.18:.1f} {x-r} {y} Q {x-r*0.18:.1f} {y-r*0.18:.1f} {x} {y-r} Z'
    return f'<path d="{d}" fill="{colour}"/>'
def heart(x,y,s,colour='#FF7FA0'):
    return (f'<path transform="translate({x} {y}) scale({s})" d="M 0 12 C -28 -8 -30 -32 -14 -38 C -4 -42 0 -32 0 -28 C 0 -32 4 -42 14 -38 C 30 -32 28 -8 0 12 Z" fill="{colour}" stroke="#FFFFFF" stroke-width="{2.5/s:.2f}"/>')

def bunny():
    fur='#D6B28C'; dark='#C39D76'
    return (f'<circle cx="-66" cy="-60" r="24" fill="{SNOW}"/>'
            f'<ellipse cx="0" cy="-82" rx="72" ry="82" fill="{fur}"/>'
            f'<ellipse cx="0" cy="-70" rx="46" ry="58" fill="{SNOW}"/>'
            f'<ellipse cx="-40" cy="-10" rx="32" ry="16" fill="{dark}"/><ellipse cx="40" cy="-10" rx="32" ry="16" fill="{dark}"/>'
            f'<g transform="rotate(-10 -28 -230)"><ellipse cx="-28" cy="-290" rx="22" ry="72" fill="{fur}"/><ellipse cx="-28" cy="-285" rx="11" ry="54" fill="{PINK}"/></g>'
            f'<g transform="rotate(12 28 -230)"><ellipse cx="28" cy="-290" rx="22" ry="72" fill="{fur}"/><ellipse cx="28" cy="-285" rx="11" ry="54" fill="{PINK}"/></g>'
            f'<ellipse cx="0" cy="-186" rx="66" ry="60" fill="{fur}"/>'
            f'<ellipse cx="0" cy="-160" rx="34" ry="24" fill="{SNOW}"/>'
            + eyes(26,-196,14) + cheeks(44,-166,11) +
            f'<ellipse cx="0" cy="-170" rx="10" ry="7" fill="{PINK}"/>' + smile(-158,10,'#7A5A44',3.5) +
            ''.join(f'<path d="M {sx*18} -166 L {sx*62} {-176+k*10}" stroke="#8C6E56" stroke-width="2.5" stroke-linecap="round"/>' for sx in (-1,1) for k in (0,1)))

def hedgehog():
    sp='#70503A'; sp2='#583E2E'; face='#ECCCA0'
    spikes=[]
    n=18
    for i in range(n+1):
        a=math.pi+i*math.pi/n
        r1=118; r2=150
        x1=r1*math.cos(a); y1=-70+r1*0.8*math.sin(a)
        a2=a+math.pi/n/2
        x2=r2*math.cos(a2); y2=-70+r2*0.8*math.sin(a2)
        spikes.append(f'{x1:.1f},{y1:.1f} {x2:.1f},{y2:.1f}')
    poly=' '.join(spikes)
    return (f'<polygon points="-120,-20 {poly} 120,-20" fill="{sp2}"/>'
            f'<ellipse cx="0" cy="-72" rx="118" ry="80" fill="{sp}"/>'
            + ''.join(f'<path d="M {x} {y} l 10 -22" stroke="{sp2}" stroke-width="6" stroke-linecap="round"/>' for x,y in [(-70,-100),(-40,-120),(-5,-128),(30,-122),(-85,-60),(-50,-80),(-15,-95),(20,-100),(55,-110),(-60,-40)]) +
            f'<ellipse cx="-60" cy="-8" rx="24" ry="12" fill="#8A6A50"/><ellipse cx="40" cy="-8" rx="24" ry="12" fill="#8A6A50"/>'
            f'<path d="M 20 -40 C 40 -120 110 -130 150 -80 C 175 -60 180 -50 190 -46 C 170 -20 100 -10 60 -18 C 40 -22 26 -30 20 -40 Z" fill="{face}"/>'
            f'<circle cx="192" cy="-48" r="11" fill="{INK}"/>'
            f'<circle cx="118" cy="-82" r="12" fill="#FFFFFF"/><circle cx="121" cy="-81" r="7.5" fill="#1E181C"/><circle cx="124" cy="-85" r="2.8" fill="#FFFFFF"/>'
            f'<ellipse cx="135" cy="-52" rx="11" ry="7" fill="{PINK}" opacity="0.6"/>'
            f'<path d="M 150 -36 Q 165 -28 178 -36" stroke="#7A5A44" stroke-width="3.5" fill="none" stroke-linecap="round"/>'
            f'<ellipse cx="70" cy="-100" rx="12" ry="10" fill="#B8906C"/>')

def owl(s_eyes_open=False, baby=False):
    fe='#9C7A5C'; wi='#826248'; be='#EEDCB4'
    return (f'<ellipse cx="0" cy="-110" rx="78" ry="105" fill="{fe}"/>'
            f'<ellipse cx="0" cy="-88" rx="52" ry="70" fill="{be}"/>'
            + ''.join(f'<path d="M {x-10} {y} q 10 10 20 0" stroke="#C9B08A" stroke-width="4" fill="none" stroke-linecap="round"/>' for x,y in [(-20,-110),(20,-110),(0,-90),(-20,-70),(20,-70),(0,-50)]) +
            f'<ellipse cx="-74" cy="-100" rx="26" ry="66" fill="{wi}" transform="rotate(10 -74 -100)"/>'
            f'<ellipse cx="74" cy="-100" rx="26" ry="66" fill="{wi}" transform="rotate(-10 74 -100)"/>'
            f'<path d="M -62 -196 L -70 -250 L -30 -210 Z" fill="{fe}"/><path d="M 62 -196 L 70 -250 L 30 -210 Z" fill="{fe}"/>'
            f'<circle cx="-32" cy="-168" r="30" fill="#FAC846"/><circle cx="32" cy="-168" r="30" fill="#FAC846"/>'
            + eyes(32,-168,18,s_eyes_open) +
            f'<path d="M -12 -146 L 12 -146 L 0 -124 Z" fill="#F0A032"/>'
            f'<ellipse cx="-26" cy="-6" rx="20" ry="10" fill="#F0AA3C"/><ellipse cx="26" cy="-6" rx="20" ry="10" fill="#F0AA3C"/>')

def duck():
    y='#FCD64A'; o='#F6922E'; w='#F0C43C'
    return (f'<path d="M -110 -100 Q -150 -140 -120 -150 Q -95 -120 -80 -110 Z" fill="{y}"/>'
            f'<ellipse cx="-10" cy="-80" rx="105" ry="70" fill="{y}"/>'
            f'<ellipse cx="-30" cy="-86" rx="55" ry="34" fill="{w}" transform="rotate(-12 -30 -86)"/>'
            f'<ellipse cx="-30" cy="-8" rx="26" ry="11" fill="{o}"/><ellipse cx="30" cy="-8" rx="26" ry="11" fill="{o}"/>'
            f'<rect x="-34" y="-20" width="8" height="14" fill="{o}"/><rect x="26" y="-20" width="8" height="14" fill="{o}"/>'
            f'<circle cx="50" cy="-170" r="62" fill="{y}"/>'
            f'<path d="M 92 -160 Q 160 -160 150 -138 Q 120 -124 88 -138 Z" fill="{o}"/>'
            f'<circle cx="58" cy="-186" r="14" fill="#FFFFFF"/><circle cx="62" cy="-185" r="9" fill="#1E181C"/><circle cx="65" cy="-190" r="3.4" fill="#FFFFFF"/>'
            f'<ellipse cx="70" cy="-152" rx="12" ry="8" fill="{PINK}" opacity="0.55"/>'
            f'<path d="M 40 -230 q 8 -20 22 -8" stroke="{y}" stroke-width="8" fill="none" stroke-linecap="round"/>')

def frog():
    gr='#70C05C'; li='#60AA50'; be='#D2EC96'
    return (f'<ellipse cx="-92" cy="-24" rx="50" ry="26" fill="{li}"/><ellipse cx="92" cy="-24" rx="50" ry="26" fill="{li}"/>'
            f'<ellipse cx="0" cy="-70" rx="112" ry="72" fill="{gr}"/>'
            f'<ellipse cx="0" cy="-50" rx="72" ry="44" fill="{be}"/>'
            f'<circle cx="-52" cy="-140" r="40" fill="{gr}"/><circle cx="52" cy="-140" r="40" fill="{gr}"/>'
            + eyes(52,-144,24) +
            f'<ellipse cx="-40" cy="-8" rx="26" ry="10" fill="{li}"/><ellipse cx="40" cy="-8" rx="26" ry="10" fill="{li}"/>'
            + cheeks(70,-92,14) + smile(-98,46,'#46783C',5))

def cloud(colour, face=True, magic=False):
    dark=shade(colour,0.82)
    circles=[(0,-10,88),(-92,20,62),(92,18,66),(-46,-58,60),(52,-52,64),(0,40,70),(-140,44,40),(140,44,42)]
    out=''.join(f'<circle cx="{x}" cy="{y}" r="{r+6}" fill="{dark}"/>' for x,y,r in circles)
    out+=''.join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{colour}"/>' for x,y,r in circles)
    out+=f'<ellipse cx="-40" cy="-60" rx="30" ry="16" fill="#FFFFFF" opacity="0.35"/>'
    if face:
        out+=eyes(34,4,11,False)+smile(26,18,'#3A3A3A',4)+cheeks(60,22,10)
    # wavy stink lines drifting down
    for x in (-80,0,80):
        out+=f'<path d="M {x} 118 q 14 18 0 36 q -14 18 0 36" stroke="{dark}" stroke-width="8" fill="none" stroke-linecap="round" opacity="0.8"/>'
    if magic:
        out+=star(-120,-60,16,'#FFF3B0')+star(130,-70,12,'#FFF3B0')+sparkle(0,-110,20,'#FFFFFF')
    return out

def shade(hexc,f):
    h=hexc.lstrip('#'); r,gg,b=(int(h[i:i+2],16) for i in (0,2,4))
    return '#%02X%02X%02X'%(int(r*f),int(gg*f),int(b*f))

def write(name, layer, body, defs=''):
    d=os.path.join(ROOT,name); os.makedirs(d,exist_ok=True)
    open(os.path.join(d,layer+'.svg'),'w').write(svg(body,defs))

def family(papa=True, grandpa=False, eyes_open=True):
    out=''
    if grandpa:
        out+=g(skunk(hat=True,beard=True,wand=True),300,GROUND,1.5)
        out+=g(skunk(),740,GROUND,1.0)
    else:
        out+=g(skunk(),190,GROUND,1.45,flip=True)
        out+=g(skunk(),440,GROUND,1.3)
        out+=g(skunk(eyes_open=eyes_open),740,GROUND,1.0)
    return out

def joy(extra=''):
    out=''
    for x,y,s in [(860,330,1.5),(1000,260,1.1),(1130,340,1.3),(760,240,0.9),(1240,250,1.0),(940,420,0.8),(1080,440,0.9)]:
        out+=heart(x,y,s)
    for x,y,r in [(700,330,22),(820,200,16),(1180,190,20),(1300,330,16),(1010,350,14),(900,130,12),(1120,120,14)]:
        out+=sparkle(x,y,r)
    return out+extra

def sky(top,bottom,extra_stops=''):
    return f'<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>{extra_stops}<stop offset="1" stop-color="{bottom}"/></linearGradient>'

def flowers(points):
    out=''
    cols=['#FF8FB1','#FFD45C','#FFFFFF','#B7A2FF','#FF9F5A']
    for i,(x,y) in enumerate(points):
        c=cols[i%len(cols)]
        out+=f'<path d="M {x} {y} l 0 24" stroke="#4E9A48" stroke-width="4"/>'
        for k in range(5):
            a=k*2*math.pi/5
            out+=f'<circle cx="{x+9*math.cos(a):.1f}" cy="{y+9*math.sin(a):.1f}" r="7" fill="{c}"/>'
        out+=f'<circle cx="{x}" cy="{y}" r="5" fill="#F6B23A"/>'
    return out

def grass_tufts(points, colour):
    return ''.join(f'<path d="M {x-14} {y} q 6 -26 10 -2 q 4 -30 8 0 q 6 -24 10 2 Z" fill="{colour}"/>' for x,y in points)

def tree(x,y,s,trunk='#8A5A3C',leaf='#5DAE55',leaf2='#4C9A48'):
    return g(f'<rect x="-22" y="-200" width="44" height="200" rx="12" fill="{trunk}"/>'
             f'<circle cx="0" cy="-250" r="110" fill="{leaf2}"/><circle cx="-70" cy="-210" r="80" fill="{leaf}"/><circle cx="70" cy="-215" r="85" fill="{leaf}"/><circle cx="0" cy="-300" r="85" fill="{leaf}"/>'
             f'<circle cx="-40" cy="-290" r="26" fill="#FFFFFF" opacity="0.15"/>', x,y,s)

# ---------- Starter: a sunny meadow, the bunny comes out of its burrow ----------
def starter():
    defs=sky('#BDE6F7','#EAF7FD')
    bg=(f'<rect width="1920" height="1080" fill="url(#sky)"/>'
        f'<circle cx="1660" cy="170" r="95" fill="#FFE58A"/><circle cx="1660" cy="170" r="130" fill="#FFE58A" opacity="0.3"/>'
        f'<g fill="#FFFFFF" opacity="0.9"><ellipse cx="360" cy="160" rx="120" ry="40"/><ellipse cx="430" cy="135" rx="80" ry="45"/><ellipse cx="1180" cy="120" rx="110" ry="36"/><ellipse cx="1240" cy="100" rx="70" ry="40"/></g>'
        f'<path d="M 0 560 Q 420 430 900 540 T 1920 500 L 1920 1080 L 0 1080 Z" fill="#A8DC8E"/>'
        f'<path d="M 0 660 Q 500 560 1100 650 T 1920 620 L 1920 1080 L 0 1080 Z" fill="#8CCF76"/>'
        f'<rect x="0" y="760" width="1920" height="320" fill="#7CC36A"/>'
        f'<path d="M 0 760 Q 960 730 1920 760 L 1920 1080 L 0 1080 Z" fill="#76BD63"/>'
        + tree(120,600,0.9) +
        f'<ellipse cx="1560" cy="770" rx="120" ry="38" fill="#6B4E36"/><ellipse cx="1560" cy="766" rx="95" ry="26" fill="#3F2E22"/>'
        + flowers([(300,820),(520,860),(760,800),(1000,880),(1180,810),(1450,870),(1700,820),(1820,880),(880,760),(1260,760)])
        + grass_tufts([(60,800),(400,790),(700,880),(1100,790),(1350,800),(1650,880),(1880,800)],'#5FAA52'))
    write('Starter','Background',bg,defs)
    write('Starter','Skunks',family())
    write('Starter','Friend',g(bunny(),1350,GROUND,1.05))
    write('Starter','Cloud',g(cloud('#A8C45C'),740,430,1.0))
    write('Starter','Joy',joy())

# ---------- Junior: the golden meadow, the hedgehog by its leaf pile ----------
def junior():
    defs=sky('#FCE6C2','#FFF6E4')
    bg=(f'<rect width="1920" height="1080" fill="url(#sky)"/>'
        f'<circle cx="260" cy="190" r="90" fill="#FFD27A"/><circle cx="260" cy="190" r="130" fill="#FFD27A" opacity="0.3"/>'
        f'<path d="M 0 540 Q 300 450 700 520 T 1400 500 T 1920 540 L 1920 1080 L 0 1080 Z" fill="#B9DA7E"/>'
        f'<path d="M 0 640 Q 600 560 1200 640 T 1920 600 L 1920 1080 L 0 1080 Z" fill="#9CCB68"/>'
        f'<rect x="0" y="760" width="1920" height="320" fill="#8CC15C"/>'
        f'<path d="M 0 760 Q 960 735 1920 760 L 1920 1080 L 0 1080 Z" fill="#86BB57"/>'
        + tree(1780,620,0.85,leaf='#8DBE4E',leaf2='#79AC42') +
        ''.join(f'<ellipse cx="{1560+dx}" cy="{755+dy}" rx="34" ry="18" fill="{c}" transform="rotate({r} {1560+dx} {755+dy})"/>' for dx,dy,c,r in [(-60,0,'#E08A3C',-20),(-20,-14,'#D46A2E',15),(24,-4,'#E8A73E',-10),(60,4,'#C8582A',25),(0,-30,'#E8A73E',5),(-40,-28,'#D46A2E',-30),(40,-26,'#E08A3C',30)]) +
        ''.join(f'<g transform="translate({x} {y})"><ellipse cx="-10" cy="0" rx="12" ry="8" fill="{c}"/><ellipse cx="10" cy="0" rx="12" ry="8" fill="{c}"/><rect x="-2" y="-6" width="4" height="12" fill="#5A4632"/></g>' for x,y,c in [(820,300,'#FF9FC4'),(1120,380,'#9FD0FF'),(560,420,'#FFE36E')]) +
        flowers([(260,830),(480,880),(700,810),(980,870),(1200,820),(1420,880),(1680,830),(900,770),(140,880),(1840,860)])
        + grass_tufts([(80,790),(340,800),(620,870),(1050,800),(1300,790),(1600,870),(1860,790)],'#6FA648'))
    write('Junior','Background',bg,defs)
    write('Junior','Skunks',family())
    write('Junior','Friend',g(hedgehog(),1330,GROUND,1.2,flip=True))
    write('Junior','Cloud',g(cloud('#96BA6E'),740,430,1.0))
    write('Junior','Joy',joy())

# ---------- Expert: the forest at dusk, the owls asleep on their stump ----------
def expert():
    defs=sky('#3D4073','#8E78A8','<stop offset="0.6" stop-color="#6A5E93"/>')
    stars=''.join(star(x,y,r,'#FFF3B0') for x,y,r in [(120,90,8),(380,160,6),(620,70,9),(900,140,6),(1120,60,7),(1380,150,8),(1780,110,7),(240,300,5),(1000,260,5),(1500,280,6)])
    trees=''
    for x,s,c in [(90,1.3,'#2F4A4A'),(330,1.0,'#375656'),(1700,1.2,'#2F4A4A'),(1880,0.9,'#375656')]:
        trees+=g(f'<rect x="-20" y="-160" width="40" height="160" fill="#4A3A3A"/><path d="M 0 -520 L 140 -160 L -140 -160 Z" fill="{c}"/><path d="M 0 -600 L 110 -330 L -110 -330 Z" fill="{c}"/>', x,700,s)
    bg=(f'<rect width="1920" height="1080" fill="url(#sky)"/>' + stars +
        f'<circle cx="1540" cy="170" r="72" fill="#FFF1C2"/><circle cx="1572" cy="150" r="62" fill="#5A5288" opacity="0.0"/>'
        f'<path d="M 0 600 Q 480 520 960 590 T 1920 570 L 1920 1080 L 0 1080 Z" fill="#4F7A62"/>'
        + trees +
        f'<rect x="0" y="760" width="1920" height="320" fill="#3F6A52"/>'
        f'<path d="M 0 760 Q 960 738 1920 760 L 1920 1080 L 0 1080 Z" fill="#3B654E"/>'
        f'<path d="M 1225 765 L 1240 560 Q 1350 540 1460 560 L 1475 765 Z" fill="#7A5A42"/>'
        f'<ellipse cx="1350" cy="560" rx="112" ry="26" fill="#B08A62"/><ellipse cx="1350" cy="560" rx="80" ry="16" fill="#98744E" opacity="0.8"/>'
        + ''.join(f'<circle cx="{x}" cy="{y}" r="6" fill="#FFF07A"/><circle cx="{x}" cy="{y}" r="16" fill="#FFF07A" opacity="0.25"/>' for x,y in [(560,560),(820,480),(1040,620),(1620,520),(240,640)]) +
        grass_tufts([(80,790),(400,800),(700,870),(1000,790),(1600,800),(1860,870)],'#2F5A44'))
    write('Expert','Background',bg,defs)
    write('Expert','Skunks',family())
    zz=f'<text x="1460" y="330" font-family="Andika" font-size="64" fill="#FFFFFF" opacity="0.85">z</text><text x="1500" y="280" font-family="Andika" font-size="48" fill="#FFFFFF" opacity="0.7">z</text>'
    write('Expert','Friend',g(owl(),1300,552,1.0)+g(owl(),1420,552,0.65)+zz)
    write('Expert','Cloud',g(cloud('#B096CE'),740,430,1.0))
    write('Expert','Joy',joy())

# ---------- Master: the picnic by the pond, the duck joins in ----------
def master():
    defs=sky('#BFE3F2','#EAF6FB')+'<pattern id="check" width="80" height="80" patternUnits="userSpaceOnUse"><rect width="80" height="80" fill="#FFFFFF"/><rect width="40" height="40" fill="#F26D6D"/><rect x="40" y="40" width="40" height="40" fill="#F26D6D"/></pattern>'
    bg=(f'<rect width="1920" height="1080" fill="url(#sky)"/>'
        f'<circle cx="1000" cy="150" r="80" fill="#FFE58A"/>'
        f'<g fill="#FFFFFF" opacity="0.9"><ellipse cx="300" cy="150" rx="120" ry="40"/><ellipse cx="380" cy="125" rx="80" ry="45"/><ellipse cx="1500" cy="130" rx="110" ry="36"/></g>'
        f'<path d="M 0 560 Q 480 470 960 540 T 1920 520 L 1920 1080 L 0 1080 Z" fill="#A8DC8E"/>'
        f'<rect x="0" y="690" width="1920" height="390" fill="#8CCF76"/>'
        f'<path d="M 0 700 Q 960 660 1920 700 L 1920 1080 L 0 1080 Z" fill="#84C86E"/>'
        f'<ellipse cx="1560" cy="800" rx="420" ry="110" fill="#6EC3E8"/><ellipse cx="1560" cy="790" rx="380" ry="88" fill="#8AD3F0"/>'
        f'<ellipse cx="1460" cy="780" rx="80" ry="10" fill="#FFFFFF" opacity="0.5"/><ellipse cx="1700" cy="815" rx="60" ry="8" fill="#FFFFFF" opacity="0.5"/>'
        + ''.join(f'<path d="M {x} 800 q -6 -80 4 -150" stroke="#5A9A48" stroke-width="8" fill="none"/><ellipse cx="{x+4}" cy="650" rx="10" ry="30" fill="#8A5A3C"/>' for x in (1180,1210,1900,1870)) +
        f'<path d="M 700 700 L 1120 700 L 1200 800 L 640 800 Z" fill="url(#check)"/>'
        f'<path d="M 860 690 L 1000 690 L 985 745 L 875 745 Z" fill="#C98A4A"/><path d="M 870 690 Q 930 620 990 690" stroke="#9A6434" stroke-width="10" fill="none"/>'
        f'<circle cx="780" cy="760" r="22" fill="#E84A4A"/><circle cx="1100" cy="770" r="22" fill="#7CCF4A"/>'
        f'<path d="M 1030 745 L 1080 745 L 1055 715 Z" fill="#FFE08A"/>'
        + tree(140,640,0.95)
        + flowers([(300,850),(560,900),(420,820),(1250,900),(980,880)])
        + grass_tufts([(80,820),(600,830),(1050,890),(1300,850)],'#5FAA52'))
    write('Master','Background',bg,defs)
    write('Master','Skunks',family())
    write('Master','Friend',g(duck(),1350,GROUND,1.15,flip=False))
    write('Master','Cloud',g(cloud('#8CBE96'),740,430,1.0))
    write('Master','Joy',joy())

# ---------- Wizard: the starry night, Grandpa's cloud magic with the frog ----------
def wizard():
    defs=sky('#2B3A6B','#5A5A9A')
    stars=''.join(star(x,y,r,'#FFF3B0') for x,y,r in [(100,80,10),(300,200,7),(540,90,9),(780,180,6),(1020,70,10),(1240,200,7),(1500,90,8),(1700,220,6),(1860,120,9),(420,330,5),(1350,330,6),(900,300,5)])
    bg=(f'<rect width="1920" height="1080" fill="url(#sky)"/>' + stars +
        f'<path d="M 1640 100 A 90 90 0 1 0 1720 250 A 72 72 0 1 1 1640 100 Z" fill="#FFF1C2"/>'
        f'<path d="M 0 620 Q 480 520 960 600 T 1920 580 L 1920 1080 L 0 1080 Z" fill="#3E5E7A"/>'
        f'<rect x="0" y="760" width="1920" height="320" fill="#35566E"/>'
        f'<path d="M 0 760 Q 960 738 1920 760 L 1920 1080 L 0 1080 Z" fill="#2F4F66"/>'
        f'<ellipse cx="1350" cy="772" rx="190" ry="30" fill="#5AA0C8"/><ellipse cx="1350" cy="766" rx="150" ry="22" fill="#68B870"/>'
        f'<path d="M 1350 766 L 1480 752 L 1470 772 Z" fill="#5AA0C8"/>'
        + ''.join(f'<circle cx="{x}" cy="{y}" r="6" fill="#FFF07A"/><circle cx="{x}" cy="{y}" r="18" fill="#FFF07A" opacity="0.25"/>' for x,y in [(200,520),(520,620),(860,540),(1120,660),(1640,560),(1820,640)]) +
        grass_tufts([(80,790),(420,800),(760,870),(1080,790),(1640,800),(1860,870)],'#284658'))
    write('Wizard','Background',bg,defs)
    write('Wizard','Skunks',family(grandpa=True))
    write('Wizard','Friend',g(frog(),1350,GROUND,1.2))
    write('Wizard','Cloud',g(cloud('#C4A8E2',magic=True),740,430,1.0))
    write('Wizard','Joy',joy(''.join(star(x,y,r,c) for x,y,r,c in [(780,150,20,'#FFE36E'),(1250,160,18,'#B7F0FF'),(1020,120,24,'#FFB7E0')])))

for f in (starter,junior,expert,master,wizard): f()
print('ok')
